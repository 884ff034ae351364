#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/result.h"

namespace fernholt::http {

// A request target split as handlers read it (see `request`).
struct target_parts {
  std::string path;
  std::vector<std::pair<std::string, std::string>> query;
  std::string raw_query;
};

// Accepts only the origin form ("/path?query"); a path that decodes to a NUL byte is refused too,
// since no file or route name may hold one.
result<target_parts> parse_target(std::string_view target);

}  // namespace fernholt::http
