#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace fernholt::menu {

// Items whose action the toolkit or the webview already has; the shell only places them.
enum class standard_item {
  about,
  quit,
  close_window,
  undo,
  redo,
  cut,
  copy,
  paste,
  select_all,
  minimize,
  maximize,
};

struct menu_entry {
  enum class kind { own, standard, separator };
  kind what = kind::separator;
  std::string id;           // "menu-…" for the shell's own items, else empty
  std::string label;        // with a GTK mnemonic where the toolkit's own items have one
  std::string accelerator;  // cross-platform form ("CmdOrCtrl+Shift+I"), empty for none
  standard_item standard = standard_item::about;
};

struct submenu {
  std::string title;
  std::vector<menu_entry> entries;
};

// The application menu as this desktop shows it, in order. Items that only macOS offers
// (Services, Hide, Hide Others, Show All, Bring All to Front) have no GTK counterpart and are
// left out together with the separators that only framed them.
std::vector<submenu> menu_tree(std::string_view product_name);

// "CmdOrCtrl+Shift+I" → "<Primary><Shift>i", the form GTK parses. <Primary> is the control key
// here and the command key where GTK runs on macOS, which is what CmdOrCtrl means.
result<std::string> gtk_accelerator(std::string_view accelerator);

}  // namespace fernholt::menu
