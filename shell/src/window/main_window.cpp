#include "window/main_window.h"

#include <string>

#include "window/remembered_theme.h"

namespace fernholt::window {
namespace {

constexpr int initial_width = 1280;
constexpr int initial_height = 800;
constexpr int minimum_width = 960;
constexpr int minimum_height = 600;

// With the theme left to the desktop, GTK 3 only tells dark from light through these two
// settings: the explicit preference, or a theme whose name says it is the dark variant.
bool desktop_prefers_dark(GtkSettings* settings) {
  gboolean prefer_dark = FALSE;
  gchar* theme_name = nullptr;
  g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name",
               &theme_name, nullptr);
  const bool dark =
      prefer_dark != FALSE || (theme_name != nullptr && (g_str_has_suffix(theme_name, "-dark") ||
                                                         g_str_has_suffix(theme_name, ":dark")));
  g_free(theme_name);
  return dark;
}

}  // namespace

main_window::main_window(GtkApplication* application, const std::string& title, GtkWidget* content)
    : window_(GTK_WINDOW(gtk_application_window_new(application))),
      background_(gtk_css_provider_new()) {
  g_object_ref(window_);
  gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window_)),
                                 GTK_STYLE_PROVIDER(background_),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  gtk_widget_set_name(GTK_WIDGET(window_), main_window_label);
  gtk_window_set_role(window_, main_window_label);
  gtk_window_set_title(window_, title.c_str());
  gtk_window_set_default_size(window_, initial_width, initial_height);
  // The minimum is for the page's area, so it is set on the content rather than the frame.
  gtk_widget_set_size_request(content, minimum_width, minimum_height);
  gtk_container_add(GTK_CONTAINER(window_), content);
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), nullptr);
}

main_window::~main_window() {
  g_object_unref(background_);
  g_object_unref(window_);
}

void main_window::show() { gtk_widget_show_all(GTK_WIDGET(window_)); }

void main_window::focus() {
  gtk_widget_show(GTK_WIDGET(window_));
  gtk_window_deiconify(window_);
  gtk_window_present(window_);
}

bool main_window::set_theme(bridge::window_theme theme) {
  // GTK 3 keeps the dark-variant preference per application; with one window that is the
  // window's theme, and resetting the property hands the choice back to the desktop.
  GtkSettings* settings = gtk_widget_get_settings(GTK_WIDGET(window_));
  if (theme == bridge::window_theme::none) {
    gtk_settings_reset_property(settings, "gtk-application-prefer-dark-theme");
  } else {
    g_object_set(settings, "gtk-application-prefer-dark-theme",
                 theme == bridge::window_theme::dark ? TRUE : FALSE, nullptr);
  }
  const bool dark = theme == bridge::window_theme::none ? desktop_prefers_dark(settings)
                                                        : theme == bridge::window_theme::dark;
  const std::string css =
      "window { background-color: " + std::string(page_background(dark)) + "; }";
  gtk_css_provider_load_from_data(background_, css.c_str(), -1, nullptr);
  return dark;
}

void main_window::destroy() { gtk_widget_destroy(GTK_WIDGET(window_)); }

bool main_window::visible() const { return gtk_widget_get_visible(GTK_WIDGET(window_)); }

gboolean main_window::on_delete(GtkWidget* widget, GdkEvent*, gpointer) {
  gtk_widget_hide(widget);
  return TRUE;
}

}  // namespace fernholt::window
