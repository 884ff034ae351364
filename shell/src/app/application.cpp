#include "app/application.h"

#include <glib-unix.h>

#include <csignal>

#include "build_settings.h"
#include "deep_link/deep_link.h"
#include "webview/startup_trace.h"

namespace fernholt::app {
namespace {

// Long enough for WebKit's processes to write out web storage after the view is gone; a quit
// without it loses the page's last local-storage writes.
constexpr guint storage_flush_ms = 300;

}  // namespace

application::application(std::string_view application_id)
    : gtk_(gtk_application_new(std::string(application_id).c_str(), G_APPLICATION_HANDLES_OPEN)),
      manifest_fetcher_(std::string(settings::release_manifest_url),
                        release::release_manifest_limit) {
  // Only WebKitWebDriver passes this: it needs the view to accept an automation session.
  g_application_add_main_option(G_APPLICATION(gtk_), "automation", 0, G_OPTION_FLAG_HIDDEN,
                                G_OPTION_ARG_NONE, "Let WebKitWebDriver control the page", nullptr);
  g_signal_connect(gtk_, "handle-local-options", G_CALLBACK(on_local_options), this);
  g_signal_connect(gtk_, "activate", G_CALLBACK(on_activate), this);
  g_signal_connect(gtk_, "open", G_CALLBACK(on_open), this);
  const GActionEntry actions[] = {{"quit", on_quit_action, nullptr, nullptr, nullptr, {}}};
  g_action_map_add_action_entries(G_ACTION_MAP(gtk_), actions, G_N_ELEMENTS(actions), this);
}

application::~application() {
  bridge_.reset();
  window_.reset();
  page_.reset();
  g_object_unref(gtk_);
}

int application::run(app_context context, int argc, char** argv) {
  context_ = std::move(context);
  g_unix_signal_add(SIGINT, on_quit_signal, this);
  g_unix_signal_add(SIGTERM, on_quit_signal, this);
  return g_application_run(G_APPLICATION(gtk_), argc, argv);
}

gint application::on_local_options(GApplication*, GVariantDict* options, gpointer self) {
  static_cast<application*>(self)->automation_ =
      g_variant_dict_contains(options, "automation") != FALSE;
  return -1;
}

void application::on_activate(GApplication*, gpointer self) {
  static_cast<application*>(self)->ensure_main_window();
}

void application::on_open(GApplication*, GFile** files, gint count, gchar*, gpointer self) {
  auto* shell = static_cast<application*>(self);
  std::vector<std::string> arguments;
  for (gint i = 0; i < count; ++i) {
    gchar* uri = g_file_get_uri(files[i]);
    arguments.emplace_back(uri);
    g_free(uri);
  }
  shell->ensure_main_window();
  const auto urls = deep_link::urls_from_arguments(arguments, shell->context_->deep_link_scheme);
  if (!urls.empty()) shell->announce_deep_links(urls);
}

void application::ensure_main_window() {
  if (window_ || quitting_) {
    if (window_) focus_main_window();
    return;
  }
  page_ = std::make_unique<webview::page_view>(*context_, automation_);
  bridge_ = std::make_unique<bridge::page_bridge>(page_->content(), context_->page_origin, *this);
  bridge_->attach(page_->view());
  window_ = std::make_unique<window::main_window>(gtk_, context_->product_name,
                                                  GTK_WIDGET(page_->view()));
  if (automation_) g_signal_connect(page_->view(), "close", G_CALLBACK(on_page_close), this);
  webview::trace_first_load(page_->view());
  page_->load_entry_page();
  window_->show();
  setup_step();
}

void application::setup_step() { tray_ = tray::tray::build(*context_); }

void application::announce_deep_links(const std::vector<std::string>& urls) {
  focus_main_window();
  for (const auto& url : urls) bridge_->emit("deep-link", url);
}

result<nothing> application::open_url(const std::string& url) {
  GError* failure = nullptr;
  // Launching returns once the browser is spawned; the shell never waits for it to finish.
  if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &failure)) {
    std::string text = failure != nullptr ? failure->message : "the URL could not be opened";
    g_clear_error(&failure);
    return error{std::move(text)};
  }
  return nothing{};
}

void application::focus_main_window() {
  if (window_) window_->focus();
}

result<nothing> application::update_tray_counter(std::uint32_t count) {
  if (!tray_) return nothing{};
  return tray_->update_counter(count);
}

result<nothing> application::set_window_theme(bridge::window_theme theme) {
  if (!window_) return error{"set_window_theme: no main window"};
  window_->set_theme(theme);
  return nothing{};
}

void application::fetch_release_manifest(manifest_done done) {
  manifest_fetcher_.fetch(std::move(done));
}

void application::quit() {
  if (quitting_) return;
  quitting_ = true;
  // A check still in flight answers now, while the main loop runs on to flush web storage,
  // instead of holding a connection open to the end.
  manifest_fetcher_.cancel_all();
  g_application_hold(G_APPLICATION(gtk_));
  if (window_) window_->destroy();
  bridge_.reset();
  window_.reset();
  page_.reset();
  g_timeout_add(
      storage_flush_ms,
      [](gpointer gtk) -> gboolean {
        g_application_release(G_APPLICATION(gtk));
        g_application_quit(G_APPLICATION(gtk));
        return G_SOURCE_REMOVE;
      },
      gtk_);
}

void application::on_quit_action(GSimpleAction*, GVariant*, gpointer self) {
  static_cast<application*>(self)->quit();
}

gboolean application::on_quit_signal(gpointer self) {
  static_cast<application*>(self)->quit();
  return G_SOURCE_CONTINUE;
}

void application::on_page_close(WebKitWebView*, gpointer self) {
  static_cast<application*>(self)->quit();
}

}  // namespace fernholt::app
