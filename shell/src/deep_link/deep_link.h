#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fernholt::deep_link {

// The URLs that a launch hands to the shell: exactly one argument, of the desktop scheme
// (compared without regard to case); any other command line carries none.
std::vector<std::string> urls_from_arguments(const std::vector<std::string>& arguments,
                                             std::string_view scheme);

}  // namespace fernholt::deep_link
