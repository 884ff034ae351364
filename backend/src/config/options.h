#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "config/settings.h"

namespace fernholt::config {

// One setting as the command line and the environment spell it: "--<name>" and
// FERNHOLT_BACKEND_<NAME> (upper case, "-" as "_").
struct option {
  std::string_view name;
  std::string_view help;
  // Stores the given text into the settings, or says what is wrong with it.
  std::function<result<nothing>(settings&, std::string_view)> apply;
  // The default as --help shows it.
  std::function<std::string(const settings&)> shown_default;
};

const std::vector<option>& options();

std::string variable_name(std::string_view option_name);

}  // namespace fernholt::config
