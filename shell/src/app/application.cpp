/*
 * Wraps a GtkApplication whose activate and open signals lazily build the page view, its bridge
 * and the main window, then the menu bar, tray and scheme handler. run stores the context before
 * the event loop starts, and the callbacks read it from there. Page, bridge and window are created
 * in that order and torn down bridge first, then window, then page, both in quit and in the
 * destructor. Quitting holds the application alive for a short delay so WebKit can flush storage,
 * then leaves the loop.
 */
#include "app/application.h"

#include <glib-unix.h>

#include <csignal>
#include <cstdio>

#include "build_settings.h"
#include "deep_link/deep_link.h"
#include "deep_link/scheme_registration.h"
#include "menu/menu_choice.h"
#include "webview/startup_trace.h"

namespace fernholt::app {
namespace {

// Long enough for WebKit's processes to write out web storage after the view is gone; a quit
// without it loses the page's last local-storage writes.
constexpr guint storage_flush_ms = 300;

// The local backend runs as a systemd user service when the application is installed; asking
// for it is harmless where it is already running, missing, or systemd is not there at all.
constexpr const char* backend_unit = "fernholt-backend.service";

// Fire-and-forget: no callback is given, so the reply and any failure are ignored. NO_AUTO_START
// keeps the bus from starting an owner for the systemd name.
void start_backend_service() {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr) return;
  g_dbus_connection_call(bus, "org.freedesktop.systemd1", "/org/freedesktop/systemd1",
                         "org.freedesktop.systemd1.Manager", "StartUnit",
                         g_variant_new("(ss)", backend_unit, "replace"), nullptr,
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, nullptr, nullptr);
  g_object_unref(bus);
}

// Setup failures are the shell's own faults (a menu or tray it cannot build); it stops.
[[noreturn]] void setup_failed(const std::string& what) {
  std::fprintf(stderr, "fernholt-desktop: the setup step failed: %s\n", what.c_str());
  std::exit(1);
}

}  // namespace

// G_APPLICATION_HANDLES_OPEN makes URIs given on the command line arrive through "open" instead of
// "activate".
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
  // Exposes "app.quit", which menus can name, routed to quit() with this object as user data.
  const GActionEntry actions[] = {{"quit", on_quit_action, nullptr, nullptr, nullptr, {}}};
  g_action_map_add_action_entries(G_ACTION_MAP(gtk_), actions, G_N_ELEMENTS(actions), this);
}

// The bridge goes first because it disconnects handlers from the page's view and content manager,
// which must still exist at that point.
application::~application() {
  bridge_.reset();
  window_.reset();
  page_.reset();
  g_object_unref(gtk_);
}

int application::run(app_context context, int argc, char** argv) {
  // Stored before the loop runs, since the signal handlers dereference context_.
  context_ = std::move(context);
  g_unix_signal_add(SIGINT, on_quit_signal, this);
  g_unix_signal_add(SIGTERM, on_quit_signal, this);
  return g_application_run(G_APPLICATION(gtk_), argc, argv);
}

gint application::on_local_options(GApplication*, GVariantDict* options, gpointer self) {
  static_cast<application*>(self)->automation_ =
      g_variant_dict_contains(options, "automation") != FALSE;
  // -1 lets GApplication go on with its normal command-line handling; a non-negative value would
  // end the launch with that status.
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
  // The window and bridge are built first, so on a first launch the links have a bridge to be
  // emitted through.
  shell->ensure_main_window();
  const auto urls = deep_link::urls_from_arguments(arguments, shell->context_->deep_link_scheme);
  if (!urls.empty()) shell->announce_deep_links(urls);
}

void application::ensure_main_window() {
  // A second activation or open only raises the existing window; once quit has started, nothing is
  // rebuilt.
  if (window_ || quitting_) {
    if (window_) focus_main_window();
    return;
  }
  icon_ = icon::app_icon::load();
  if (icon_) gtk_window_set_default_icon_list(icon_->window_icons());
  // The saved theme lives at <user data dir>/<application_id>/window-theme.
  gchar* theme_file = g_build_filename(g_get_user_data_dir(), context_->application_id.c_str(),
                                       "window-theme", nullptr);
  remembered_theme_.emplace(theme_file);
  g_free(theme_file);
  // Order matters: the bridge needs the page's content manager, and the window embeds the page's
  // view.
  page_ = std::make_unique<webview::page_view>(*context_, automation_);
  bridge_ = std::make_unique<bridge::page_bridge>(page_->content(), context_->page_origin, *this);
  bridge_->attach(page_->view());
  window_ = std::make_unique<window::main_window>(gtk_, context_->product_name,
                                                  GTK_WIDGET(page_->view()));
  // Under automation, the view's close request quits the shell.
  if (automation_) g_signal_connect(page_->view(), "close", G_CALLBACK(on_page_close), this);
  // Painted before the first load so the window and the page background already match the saved
  // theme.
  paint_theme(remembered_theme_->load());
  webview::trace_first_load(page_->view());
  page_->load_entry_page();
  // Before the window is first shown: a GtkApplicationWindow picks up the application's menu
  // bar when it is realized, not later.
  setup_step();
  window_->show();
}

void application::setup_step() {
  // A menu bar that cannot be installed is fatal; setup_failed exits with status 1.
  if (auto menu = menu::install_menu_bar(gtk_, menu::menu_tree(context_->product_name), *this);
      !menu) {
    setup_failed(menu.error_message());
  }
  deep_link::register_scheme_handler_in_background(deep_link::handler_for(
      context_->application_id, context_->product_name, context_->deep_link_scheme));
  // The panel finds the icon by name only where it is installed in the icon theme; elsewhere
  // it draws the pixels the item sends.
  const std::string icon_name =
      gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), context_->application_id.c_str())
          ? context_->application_id
          : std::string();
  // The tray gets the icon pixels when an icon loaded and calls back into this object for each
  // chosen entry; a failed build is fatal.
  auto built = tray::tray::build(context_->product_name, icon_ ? &*icon_ : nullptr, icon_name,
                                 [this](const tray::tray_entry& entry) { on_tray_choice(entry); });
  if (!built) setup_failed(built.error_message());
  tray_ = std::move(built).value();
  // Asked for last, once every fatal setup step has passed.
  start_backend_service();
}

void application::on_menu_choice(std::string_view id) {
  switch (menu::respond_to_menu_choice(id)) {
    case menu::menu_response::open_help:
      // Failures are ignored: the menu has nowhere to report them.
      (void)open_url(std::string(settings::site) + "/help");
      return;
    case menu::menu_response::emit_event:
      // After quit the bridge is gone and the event is dropped.
      if (bridge_) bridge_->emit("menu", std::string(id));
      return;
    case menu::menu_response::ignore:
      return;
  }
}

void application::on_tray_choice(const tray::tray_entry& entry) {
  // Any other entry is forwarded only when it maps to a menu id; the window is focused first so
  // the page reacting to it is visible.
  if (entry.what == tray::tray_entry::kind::quit) return quit();
  const auto forwarded = tray::forwarded_menu_id(entry.id);
  if (!forwarded) return;
  focus_main_window();
  if (bridge_) bridge_->emit("menu", std::string(*forwarded));
}

void application::on_standard_item(menu::standard_item item) {
  using menu::standard_item;
  // About and quit work without a window; every other item needs one and is dropped after quit or
  // before the first activation.
  if (item == standard_item::about) return show_about();
  if (item == standard_item::quit) return quit();
  if (!window_) return;
  GtkWindow* window = window_->gtk();
  WebKitWebView* view = page_->view();
  switch (item) {
    case standard_item::close_window:
      // As the window's own close button: the close request hides it.
      return gtk_window_close(window);
    case standard_item::minimize:
      return gtk_window_iconify(window);
    case standard_item::maximize:
      // Toggles: a maximized window is restored, and any other window is maximized.
      return gtk_window_is_maximized(window) ? gtk_window_unmaximize(window)
                                             : gtk_window_maximize(window);
    case standard_item::undo:
      return webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_UNDO);
    case standard_item::redo:
      return webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_REDO);
    case standard_item::cut:
      return webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_CUT);
    case standard_item::copy:
      return webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_COPY);
    case standard_item::paste:
      return webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_PASTE);
    case standard_item::select_all:
      return webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_SELECT_ALL);
    case standard_item::about:
    case standard_item::quit:
      return;
  }
}

void application::show_about() {
  constexpr int logo_size = 128;
  // The largest icon is scaled to 128 by 128; no logo is passed when no icon loaded.
  GdkPixbuf* logo =
      icon_ ? gdk_pixbuf_scale_simple(icon_->largest(), logo_size, logo_size, GDK_INTERP_BILINEAR)
            : nullptr;
  // Kept in named strings so their c_str() pointers stay valid for the whole call.
  const std::string version(settings::version);
  const std::string notice(settings::about_notice);
  const std::string website(settings::site);
  gtk_show_about_dialog(window_ ? window_->gtk() : nullptr, "program-name",
                        context_->product_name.c_str(), "version", version.c_str(), "comments",
                        notice.c_str(), "website", website.c_str(), "logo", logo, nullptr);
  // The dialog's logo property holds its own reference, so this one is dropped.
  if (logo != nullptr) g_object_unref(logo);
}

void application::paint_theme(bridge::window_theme theme) {
  // Needs window_ and page_: the window decides whether the theme is dark, and the page background
  // follows it.
  const bool dark = window_->set_theme(theme);
  page_->set_background(dark);
}

void application::announce_deep_links(const std::vector<std::string>& urls) {
  focus_main_window();
  // Each URL becomes a separate deep-link event; the bridge queues them until the page reports
  // ready.
  for (const auto& url : urls) bridge_->emit("deep-link", url);
}

result<nothing> application::open_url(const std::string& url) {
  GError* failure = nullptr;
  // Launching returns once the browser is spawned; the shell never waits for it to finish.
  if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &failure)) {
    // Takes GLib's message when there is one, then frees the error before returning.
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
  // Without a tray, the counter update succeeds and does nothing.
  if (!tray_) return nothing{};
  return tray_->update_counter(count);
}

result<nothing> application::set_window_theme(bridge::window_theme theme) {
  if (!window_) return error{"set_window_theme: no main window"};
  paint_theme(theme);
  // remembered_theme_ is set together with the window, so it exists here; the theme is saved only
  // after it is painted.
  remembered_theme_->save(theme);
  return nothing{};
}

void application::fetch_release_manifest(manifest_done done) {
  manifest_fetcher_.fetch(std::move(done));
}

void application::quit() {
  // A second call, whether from a signal, the action or a page close, returns here.
  if (quitting_) return;
  quitting_ = true;
  // A check still in flight answers now, while the main loop runs on to flush web storage,
  // instead of holding a connection open to the end.
  manifest_fetcher_.cancel_all();
  // The hold keeps the application running after its last window is destroyed; the timeout below
  // releases it and quits after storage_flush_ms (300 ms).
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
  // Stays installed; a repeated signal is absorbed by the quitting_ guard.
  return G_SOURCE_CONTINUE;
}

void application::on_page_close(WebKitWebView*, gpointer self) {
  static_cast<application*>(self)->quit();
}

}  // namespace fernholt::app
