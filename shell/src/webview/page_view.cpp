#include "webview/page_view.h"

#include <string>

#include "webview/downloads.h"
#include "webview/scheme_handler.h"
#include "window/remembered_theme.h"

namespace fernholt::webview {
namespace {

WebKitWebContext* make_web_context(const app::app_context& app) {
  gchar* data_dir = g_build_filename(g_get_user_data_dir(), app.application_id.c_str(), nullptr);
  gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), app.application_id.c_str(), nullptr);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", data_dir, "base-cache-directory", cache_dir, nullptr);
  g_free(data_dir);
  g_free(cache_dir);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  // One document that lives all day and files served from memory: caches kept for other pages
  // and for going back to earlier documents only cost memory here, most of all while hidden.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return context;
}

WebKitSettings* make_settings() {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
  // The page keeps working while the window is hidden (care counter, notifications, timers);
  // WebKit would otherwise stretch a hidden page's one-second timer to many seconds.
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    if (g_strcmp0(webkit_feature_get_identifier(feature), "HiddenPageDOMTimerThrottling") == 0) {
      webkit_settings_set_feature_enabled(settings, feature, FALSE);
    }
  }
  webkit_feature_list_unref(features);
  return settings;
}

}  // namespace

page_view::page_view(const app::app_context& context, bool controlled_by_automation)
    : app_(context),
      context_(make_web_context(context)),
      content_(webkit_user_content_manager_new()) {
  register_page_scheme(context_, app_);
  webkit_web_context_set_sandbox_enabled(context_, TRUE);
  if (controlled_by_automation) {
    webkit_web_context_set_automation_allowed(context_, TRUE);
    g_signal_connect(context_, "automation-started", G_CALLBACK(on_automation_started), this);
  }
  WebKitSettings* settings = make_settings();
  view_ = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager", content_, "settings",
      settings, "is-controlled-by-automation", controlled_by_automation, nullptr));
  g_object_unref(settings);
  g_object_ref_sink(view_);
  ask_where_to_save_downloads(context_);
  g_signal_connect(view_, "key-press-event", G_CALLBACK(on_key_press), this);
  g_signal_connect(view_, "button-press-event", G_CALLBACK(on_button_press), this);
}

page_view::~page_view() {
  g_signal_handlers_disconnect_by_data(context_, this);
  g_object_unref(view_);
  g_object_unref(content_);
  g_object_unref(context_);
}

void page_view::load_entry_page() {
  webkit_web_view_load_uri(view_, (app_.page_origin + "/").c_str());
}

void page_view::set_background(bool dark) {
  GdkRGBA colour;
  gdk_rgba_parse(&colour, std::string(window::page_background(dark)).c_str());
  webkit_web_view_set_background_color(view_, &colour);
}

// Alt+Left and Alt+Right (and the keyboard's own Back and Forward keys) walk the page's history,
// as in a browser; the router's pushState entries are part of that history.
gboolean page_view::on_key_press(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* view = static_cast<page_view*>(self)->view_;
  const guint modifiers = event->state & static_cast<guint>(gtk_accelerator_get_default_mod_mask());
  const bool alt = modifiers == static_cast<guint>(GDK_MOD1_MASK);
  if ((alt && (event->keyval == GDK_KEY_Left || event->keyval == GDK_KEY_KP_Left)) ||
      event->keyval == GDK_KEY_Back) {
    if (webkit_web_view_can_go_back(view)) webkit_web_view_go_back(view);
    return TRUE;
  }
  if ((alt && (event->keyval == GDK_KEY_Right || event->keyval == GDK_KEY_KP_Right)) ||
      event->keyval == GDK_KEY_Forward) {
    if (webkit_web_view_can_go_forward(view)) webkit_web_view_go_forward(view);
    return TRUE;
  }
  return FALSE;
}

// The mouse's side buttons: 8 is back and 9 is forward on X11 and Wayland alike.
gboolean page_view::on_button_press(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* view = static_cast<page_view*>(self)->view_;
  if (event->type != GDK_BUTTON_PRESS) return FALSE;
  if (event->button == 8) {
    if (webkit_web_view_can_go_back(view)) webkit_web_view_go_back(view);
    return TRUE;
  }
  if (event->button == 9) {
    if (webkit_web_view_can_go_forward(view)) webkit_web_view_go_forward(view);
    return TRUE;
  }
  return FALSE;
}

void page_view::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                      gpointer self) {
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), self);
}

WebKitWebView* page_view::on_automation_create_view(WebKitAutomationSession*, gpointer self) {
  // A driver session takes over the one existing view; the shell never opens a second one.
  return static_cast<page_view*>(self)->view_;
}

}  // namespace fernholt::webview
