#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "bridge/shell_services.h"

namespace fernholt::bridge {

// The WebKit side of the bridge: it injects the page scripts, answers every page call exactly
// once, and pushes shell events into the page.
class page_bridge {
 public:
  // Only documents of `page_origin` get the scripts, and only they are answered.
  page_bridge(WebKitUserContentManager* content, std::string page_origin, shell_services& shell);
  page_bridge(const page_bridge&) = delete;
  page_bridge& operator=(const page_bridge&) = delete;
  ~page_bridge();

  // Starts tracking which document of `view` can take events.
  void attach(WebKitWebView* view);

  // Delivers an event to every page listener of that name. Events raised while no document is
  // ready wait for the next one, so none is lost between start-up and the page's first script.
  void emit(std::string_view event, const nlohmann::json& payload);

 private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* message,
                             WebKitScriptMessageReply* reply, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);

  void handle(JSCValue* message, WebKitScriptMessageReply* reply);
  void deliver(const std::string& event, const std::string& payload);
  [[nodiscard]] bool showing_own_page() const;

  WebKitUserContentManager* content_;
  std::string page_origin_;
  WebKitWebView* view_ = nullptr;
  shell_services& shell_;
  bool document_ready_ = false;
  std::deque<std::pair<std::string, std::string>> waiting_;
};

}  // namespace fernholt::bridge
