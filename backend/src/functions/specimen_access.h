#pragma once

#include <string>
#include <string_view>

#include "functions/function.h"

namespace fernholt::functions {

// A specimen as the caller's row rules show it: the caller's own, or (while a sitter grant is
// active and unexpired) the live specimen of a guardian they sit for.
struct visible_specimen {
  std::string owner_id;
  bool caller_owns = false;
};

// The specimen `specimen_id`, read as the caller. A specimen they cannot see, an unknown one and
// a malformed id are all 404 "Specimen not found", so that the answer never tells another
// account's specimens from ones that do not exist.
result<visible_specimen, api_error> find_visible_specimen(const invocation& call,
                                                          const function_context& context,
                                                          std::string_view specimen_id);

}  // namespace fernholt::functions
