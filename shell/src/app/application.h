#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "bridge/page_bridge.h"
#include "bridge/shell_services.h"
#include "icon/app_icon.h"
#include "menu/menu_bar.h"
#include "release/manifest_fetcher.h"
#include "tray/tray.h"
#include "webview/page_view.h"
#include "window/main_window.h"
#include "window/remembered_theme.h"

namespace fernholt::app {

// The running shell: one GtkApplication per desktop session (a second launch hands its command
// line over and exits), the main window with its page, and the services the bridge commands use.
class application final : public bridge::shell_services, public menu::menu_target {
 public:
  explicit application(std::string_view application_id);
  application(const application&) = delete;
  application& operator=(const application&) = delete;
  ~application() override;

  // Runs the event loop until Quit; returns the process exit status.
  int run(app_context context, int argc, char** argv);

  result<nothing> open_url(const std::string& url) override;
  void focus_main_window() override;
  result<nothing> update_tray_counter(std::uint32_t count) override;
  result<nothing> set_window_theme(bridge::window_theme theme) override;
  void fetch_release_manifest(manifest_done done) override;

  void on_menu_choice(std::string_view id) override;
  void on_standard_item(menu::standard_item item) override;

  // Leaves the event loop after a graceful shutdown of the page (web storage is written out).
  void quit();

 private:
  static gint on_local_options(GApplication*, GVariantDict* options, gpointer self);
  static void on_activate(GApplication*, gpointer self);
  static void on_open(GApplication*, GFile** files, gint count, gchar*, gpointer self);
  static void on_quit_action(GSimpleAction*, GVariant*, gpointer self);
  static gboolean on_quit_signal(gpointer self);
  static void on_page_close(WebKitWebView*, gpointer self);

  void ensure_main_window();
  void setup_step();
  void announce_deep_links(const std::vector<std::string>& urls);
  void on_tray_choice(const tray::tray_entry& entry);
  void show_about();
  void paint_theme(bridge::window_theme theme);

  GtkApplication* gtk_;
  std::optional<app_context> context_;
  bool automation_ = false;
  bool quitting_ = false;
  std::unique_ptr<webview::page_view> page_;
  std::unique_ptr<bridge::page_bridge> bridge_;
  std::unique_ptr<window::main_window> window_;
  std::optional<icon::app_icon> icon_;
  std::unique_ptr<tray::tray> tray_;
  std::optional<window::remembered_theme> remembered_theme_;
  release::manifest_fetcher manifest_fetcher_;
};

}  // namespace fernholt::app
