/*
 * Implements the URL text helpers. percent_decode walks the text once under a set of decode_rules,
 * and split_query cuts a query at "&" and "=" before decoding each piece with the same rules.
 * percent_encode escapes every byte outside the unreserved set and the caller's kept characters.
 */
#include "common/url_text.h"

#include "common/hex_digit.h"
#include "common/utf8.h"

namespace fernholt::url {

namespace {

bool is_unreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::optional<std::string> percent_decode(std::string_view text, decode_rules rules) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && rules.plus_is_space) {
      out += ' ';
      continue;
    }
    if (c == '%') {
      // Both digits exist only when i + 2 is still inside the text. For "%4", 0 + 2 < 2 fails, so
      // the escape counts as malformed.
      const bool whole = i + 2 < text.size();
      const int high = whole ? hex_value(text[i + 1]) : -1;
      const int low = whole ? hex_value(text[i + 2]) : -1;
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
      // Lenient rules fall through and copy the "%" alone. The loop then reads the following
      // characters afresh, so "%%41" becomes "%A".
      if (rules.refuse_bad_escapes) return std::nullopt;
    }
    out += c;
  }
  if (rules.require_utf8 && !is_valid_utf8(out)) return std::nullopt;
  return out;
}

std::optional<name_values> split_query(std::string_view raw, decode_rules rules) {
  name_values pairs;
  while (!raw.empty()) {
    const std::size_t amp = raw.find('&');
    const std::string_view piece = raw.substr(0, amp);
    raw = amp == std::string_view::npos ? std::string_view() : raw.substr(amp + 1);
    if (piece.empty()) continue;
    const std::size_t equals = piece.find('=');
    auto name = percent_decode(piece.substr(0, equals), rules);
    auto value = percent_decode(
        equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1), rules);
    // One refused name or value refuses the whole query, rather than dropping that pair.
    if (!name || !value) return std::nullopt;
    pairs.emplace_back(std::move(*name), std::move(*value));
  }
  return pairs;
}

std::string percent_encode(std::string_view text, std::string_view kept) {
  static constexpr std::string_view hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (is_unreserved(c) || kept.find(c) != std::string_view::npos) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      // High nibble then low, looked up in the uppercase table, so byte 0xFF gives "%FF".
      out += hex[byte >> 4];
      out += hex[byte & 0x0f];
    }
  }
  return out;
}

}  // namespace fernholt::url
