#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/store.h"

namespace fernholt::storage {

// One part of a multipart/form-data body. `body` points into the request body.
struct form_part {
  std::string name;
  std::optional<std::string> filename;
  std::string content_type;  // empty when the part names none
  std::string_view body;
};

// The parts of a multipart/form-data body, given its Content-Type value (which carries the
// boundary). A malformed body is a 400.
storage_result<std::vector<form_part>> parse_form(std::string_view content_type,
                                                  std::string_view body);

}  // namespace fernholt::storage
