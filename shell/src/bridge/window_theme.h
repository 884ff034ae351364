#pragma once

#include <optional>
#include <string>

#include "common/result.h"

namespace fernholt::bridge {

// `none` lets the window follow the desktop's light/dark setting.
enum class window_theme { none, light, dark };

// Decodes the `theme` argument of `set_window_theme`: absent (nullopt) means none; only the
// exact texts "light" and "dark" are themes, anything else is refused with its text quoted.
result<window_theme> parse_window_theme(const std::optional<std::string>& theme);

}  // namespace fernholt::bridge
