#pragma once

#include <string_view>

namespace fernholt::menu {

// What the shell does with a chosen menu id. Every choice of the application reaches this
// handler, the tray's included; it acts only on the application menu's own ids.
enum class menu_response {
  open_help,   // the website's help page in the browser; the page hears nothing
  emit_event,  // the `menu` event with the id as payload
  ignore,
};

menu_response respond_to_menu_choice(std::string_view id);

}  // namespace fernholt::menu
