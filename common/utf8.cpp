/*
 * Walks the text one sequence at a time: the lead byte gives the length and its payload bits, each
 * continuation byte adds six more, and the decoded code point is range-checked before the walk
 * moves on.
 */
#include "common/utf8.h"

#include <array>
#include <cstddef>

namespace fernholt {

namespace {

bool is_control(unsigned code) { return code < 0x20 || (code >= 0x7f && code <= 0x9f); }

}  // namespace

bool is_valid_utf8(std::string_view text, utf8_rules rules) {
  // The least code point each sequence length may carry; anything below is an overlong form.
  static constexpr std::array<unsigned, 4> least{0, 0x80, 0x800, 0x10000};
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    unsigned code = lead;
    if (lead >= 0x80) {
      if ((lead & 0xe0) == 0xc0) {
        extra = 1;
        code = lead & 0x1fu;
      } else if ((lead & 0xf0) == 0xe0) {
        extra = 2;
        code = lead & 0x0fu;
      } else if ((lead & 0xf8) == 0xf0) {
        extra = 3;
        code = lead & 0x07u;
      } else {
        return false;
      }
    }
    // E2 82 at the end of the text has extra 2 with only 2 bytes left, so the sequence is cut
    // short.
    if (extra >= text.size() - i) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3fu);
    }
    // C0 80 decodes to 0, below least[1] = 0x80, so it is refused as an overlong form.
    if (code < least[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
      return false;
    }
    if (rules.refuse_controls && is_control(code)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace fernholt
