#pragma once

#include <gtk/gtk.h>

#include <string>

#include "bridge/window_theme.h"

namespace fernholt::window {

inline constexpr const char* main_window_label = "main";

// The shell's one top-level window. Closing it only hides it: the page keeps running and the
// application stays up until Quit.
class main_window {
 public:
  main_window(GtkApplication* application, const std::string& title, GtkWidget* content);
  main_window(const main_window&) = delete;
  main_window& operator=(const main_window&) = delete;
  ~main_window();

  void show();
  // Show, unminimise, focus: each step is attempted whatever happened to the one before.
  void focus();
  // Gives the window the theme and paints its background as the page will (see
  // page_background); answers whether the result is dark, so the webview can match it.
  bool set_theme(bridge::window_theme theme);
  void destroy();

  [[nodiscard]] GtkWindow* gtk() const { return window_; }
  [[nodiscard]] bool visible() const;

 private:
  static gboolean on_delete(GtkWidget* widget, GdkEvent*, gpointer);

  GtkWindow* window_;
  GtkCssProvider* background_;
};

}  // namespace fernholt::window
