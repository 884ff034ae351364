#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"

namespace fernholt::config {

// Looks up one environment variable.
using environment = std::function<std::optional<std::string>(std::string_view name)>;

// The defaults before any flag or variable: the shared settings file's values (baked in at build
// time), the data directory under $XDG_DATA_HOME (or ~/.local/share), and the migrations and the
// page in the folder of the program.
settings default_settings(const environment& variables, std::string_view program_dir);

// Flags win over variables, variables over defaults. `arguments` excludes the program name.
parse_outcome parse_settings(const std::vector<std::string>& arguments,
                             const environment& variables, std::string_view program_dir);

// The --help text: every setting with its flag, its variable and its default.
std::string help_text(const settings& defaults);

}  // namespace fernholt::config
