/*
 * Classifies a chosen menu id: the help id opens help, other menu- ids become events.
 */
#include "menu/menu_choice.h"

namespace fernholt::menu {

menu_response respond_to_menu_choice(std::string_view id) {
  if (id == "menu-help-docs") return menu_response::open_help;
  if (id.starts_with("menu-")) return menu_response::emit_event;
  return menu_response::ignore;
}

}  // namespace fernholt::menu
