#pragma once

#include <string_view>

namespace fernholt::bridge {

// The scripts injected at document start into every page, generated from bridge/scripts/*.js.
extern const std::string_view desktop_shell_script;
extern const std::string_view link_interception_script;

}  // namespace fernholt::bridge
