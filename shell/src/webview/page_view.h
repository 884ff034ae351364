#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "app/app_context.h"

namespace fernholt::webview {

// The webview and the web context it runs in: the page's files come from the shell's own scheme,
// and its web storage lives in a data directory named by the application identifier.
class page_view {
 public:
  page_view(const app::app_context& context, bool controlled_by_automation);
  page_view(const page_view&) = delete;
  page_view& operator=(const page_view&) = delete;
  ~page_view();

  void load_entry_page();
  // What shows behind the page until it paints, and wherever it paints nothing.
  void set_background(bool dark);

  [[nodiscard]] WebKitWebView* view() const { return view_; }
  [[nodiscard]] WebKitUserContentManager* content() const { return content_; }
  [[nodiscard]] WebKitWebContext* web_context() const { return context_; }

 private:
  static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer self);
  static gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer self);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                    gpointer self);

  const app::app_context& app_;
  WebKitWebContext* context_;
  WebKitUserContentManager* content_;
  WebKitWebView* view_;
};

}  // namespace fernholt::webview
