#include "rest/form_query.h"

#include <string>

#include "common/hex_digit.h"

namespace fernholt::rest {
namespace {

std::string decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
               hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

query_pairs form_query(std::string_view raw) {
  query_pairs pairs;
  while (!raw.empty()) {
    const std::size_t amp = raw.find('&');
    const std::string_view piece = raw.substr(0, amp);
    if (!piece.empty()) {
      const std::size_t equals = piece.find('=');
      pairs.emplace_back(decode(piece.substr(0, equals)), equals == std::string_view::npos
                                                              ? std::string()
                                                              : decode(piece.substr(equals + 1)));
    }
    if (amp == std::string_view::npos) break;
    raw.remove_prefix(amp + 1);
  }
  return pairs;
}

}  // namespace fernholt::rest
