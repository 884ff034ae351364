#pragma once

#include <gtk/gtk.h>

#include <string_view>
#include <vector>

#include "common/result.h"
#include "menu/menu_tree.h"

namespace fernholt::menu {

// Where the menu bar's choices go.
class menu_target {
 public:
  menu_target() = default;
  menu_target(const menu_target&) = delete;
  menu_target& operator=(const menu_target&) = delete;
  virtual ~menu_target() = default;

  virtual void on_menu_choice(std::string_view id) = 0;
  virtual void on_standard_item(standard_item item) = 0;
};

// Builds the tree into the application's menu bar (GtkApplicationWindow shows it in the window,
// as GNOME has no global menu) with its actions and keyboard accelerators. Returns the first
// error met; nothing is installed then.
result<nothing> install_menu_bar(GtkApplication* application, const std::vector<submenu>& tree,
                                 menu_target& target);

}  // namespace fernholt::menu
