/*
 * Decodes base64 picture payloads, bare or behind a data-address prefix, and checks their size and
 * format. decode_payload strips the prefix and enforces the byte limit; jpeg_field turns its
 * faults into 413 or 400 replies and accepts only JPEG bytes.
 */
#include "functions/image_payload.h"

#include <array>

#include "functions/arguments.h"
#include "functions/image_kind.h"
#include "functions/reply.h"

namespace fernholt::functions {
namespace {

// Maps each alphabet character to its 6-bit value and every other byte to -1, which base64_decode
// treats as invalid.
constexpr std::array<int, 256> decoding_table() {
  std::array<int, 256> table{};
  table.fill(-1);
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
  }
  return table;
}

}  // namespace

std::optional<std::string> base64_decode(std::string_view text) {
  static constexpr std::array<int, 256> table = decoding_table();
  // Up to two trailing '=' are dropped: "QQ==" becomes "QQ" after both steps, "QUI=" becomes
  // "QUI"; any other '=' fails the table lookup.
  if (text.size() % 4 == 0 && !text.empty() && text.back() == '=') text.remove_suffix(1);
  if (text.size() % 4 == 3 && !text.empty() && text.back() == '=') text.remove_suffix(1);
  // A remainder of one character carries only 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3 + 2);
  unsigned buffer = 0;
  int bits = 0;
  for (const char c : text) {
    const int value = table[static_cast<unsigned char>(c)];
    if (value < 0) return std::nullopt;
    // High bits wrap away in the unsigned buffer; only the low bits not yet emitted are read. For
    // "QQ" that is 12 bits: one byte 0x41 goes out and four zero bits remain.
    buffer = (buffer << 6) | static_cast<unsigned>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xffU));
    }
  }
  // The bits left over must be zero, so that one byte string has one spelling.
  if ((buffer & ((1U << bits) - 1U)) != 0) return std::nullopt;
  return out;
}

result<std::string, payload_fault> decode_payload(std::string_view text, std::size_t max_bytes) {
  if (text.starts_with("data:")) {
    const auto comma = text.find(',');
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  // Decoding four characters gives at most three bytes: a larger text is refused unread.
  if (text.size() / 4 * 3 > max_bytes + 2) return payload_fault::too_large;
  auto bytes = base64_decode(text);
  if (!bytes) return payload_fault::not_base64;
  if (bytes->size() > max_bytes) return payload_fault::too_large;
  return std::move(*bytes);
}

result<std::string, api_error> jpeg_field(const nlohmann::json& body, std::string_view name,
                                          std::size_t max_bytes) {
  auto text = required_text(body, name);
  if (!text) return text.failure();
  auto bytes = decode_payload(text.value(), max_bytes);
  if (!bytes && bytes.failure() == payload_fault::too_large) {
    return refusal(413, "The image is too large");
  }
  if (!bytes) return refusal(400, std::string(name) + " is not base64");
  if (image_kind_of(bytes.value()) != image_kind::jpeg) {
    return refusal(400, std::string(name) + " is not a JPEG image");
  }
  return std::move(bytes).value();
}

}  // namespace fernholt::functions
