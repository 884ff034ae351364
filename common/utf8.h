#pragma once

#include <string_view>

namespace fernholt {

struct utf8_rules {
  // Refuses the control characters (C0, DEL and C1) too, for text that ends up in addresses,
  // headers and listings, where any of them could change what the reader sees.
  bool refuse_controls = false;
};

// Whether the text is well-formed UTF-8: no overlong form, surrogate, value past U+10FFFF or
// sequence cut short. NUL is a character like any other unless controls are refused.
bool is_valid_utf8(std::string_view text, utf8_rules rules = {});

}  // namespace fernholt
