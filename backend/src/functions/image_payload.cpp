#include "functions/image_payload.h"

#include <array>

#include "functions/arguments.h"
#include "functions/reply.h"

namespace fernholt::functions {
namespace {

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

bool starts_as_jpeg(std::string_view bytes) {
  return bytes.size() >= 3 && bytes.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3);
}

}  // namespace

std::optional<std::string> base64_decode(std::string_view text) {
  static constexpr std::array<int, 256> table = decoding_table();
  if (text.size() % 4 == 0 && !text.empty() && text.back() == '=') text.remove_suffix(1);
  if (text.size() % 4 == 3 && !text.empty() && text.back() == '=') text.remove_suffix(1);
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3 + 2);
  unsigned buffer = 0;
  int bits = 0;
  for (const char c : text) {
    const int value = table[static_cast<unsigned char>(c)];
    if (value < 0) return std::nullopt;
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

result<std::string, api_error> jpeg_field(const nlohmann::json& body, std::string_view name,
                                          std::size_t max_bytes) {
  auto text = required_text(body, name);
  if (!text) return text.failure();
  std::string_view encoded = text.value();
  if (encoded.starts_with("data:")) {
    const auto comma = encoded.find(',');
    encoded = comma == std::string_view::npos ? std::string_view() : encoded.substr(comma + 1);
  }
  // Decoding four characters gives at most three bytes: a larger text is refused unread.
  if (encoded.size() / 4 * 3 > max_bytes + 2) return refusal(413, "The image is too large");
  auto bytes = base64_decode(encoded);
  if (!bytes) return refusal(400, std::string(name) + " is not base64");
  if (bytes->size() > max_bytes) return refusal(413, "The image is too large");
  if (!starts_as_jpeg(*bytes)) return refusal(400, std::string(name) + " is not a JPEG image");
  return std::move(*bytes);
}

}  // namespace fernholt::functions
