/*
 * Turns the optional theme argument into a window_theme: a missing argument means none, and the
 * texts are compared case-sensitively.
 */
#include "bridge/window_theme.h"

namespace fernholt::bridge {

result<window_theme> parse_window_theme(const std::optional<std::string>& theme) {
  if (!theme) return window_theme::none;
  if (*theme == "dark") return window_theme::dark;
  if (*theme == "light") return window_theme::light;
  return error{"set_window_theme: unknown theme `" + *theme + "`"};
}

}  // namespace fernholt::bridge
