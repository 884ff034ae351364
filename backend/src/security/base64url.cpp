/*
 * Converts between bytes and unpadded URL-safe base64 text. Encoding packs each three bytes into
 * four six-bit symbols. Decoding runs a bit accumulator over a reverse lookup table built at
 * compile time and refuses any text that has more than one spelling.
 */
#include "security/base64url.h"

#include <array>
#include <cstdint>

namespace fernholt::security {
namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Maps each byte value to its six-bit index, with -1 for every byte outside the alphabet, so the
// decoder can reject it with one lookup.
constexpr std::array<int, 256> make_reverse() {
  std::array<int, 256> reverse{};
  reverse.fill(-1);
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    reverse[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
  }
  return reverse;
}

constexpr std::array<int, 256> reverse_alphabet = make_reverse();

}  // namespace

std::string base64url_encode(std::string_view bytes) {
  std::string text;
  // Exact size without padding: two bytes give (8 + 2) / 3 = 3 symbols.
  text.reserve((bytes.size() * 4 + 2) / 3);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16) |
                                (std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8) |
                                std::uint32_t{static_cast<unsigned char>(bytes[i + 2])};
    text += alphabet[(group >> 18) & 63];
    text += alphabet[(group >> 12) & 63];
    text += alphabet[(group >> 6) & 63];
    text += alphabet[group & 63];
  }
  // A tail of one byte yields two symbols and a tail of two yields three; the zero low bits of the
  // group fill the last symbol.
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t group = std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16;
    if (rest == 2) group |= std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8;
    text += alphabet[(group >> 18) & 63];
    text += alphabet[(group >> 12) & 63];
    if (rest == 2) text += alphabet[(group >> 6) & 63];
  }
  return text;
}

std::optional<std::string> base64url_decode(std::string_view text) {
  // A single trailing symbol holds only six bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() * 3 / 4);
  std::uint32_t group = 0;
  int bits = 0;
  for (const char c : text) {
    const int value = reverse_alphabet[static_cast<unsigned char>(c)];
    if (value < 0) return std::nullopt;
    group = (group << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  // Leftover bits must be zero, or two spellings would decode to the same bytes.
  if ((group & ((1U << bits) - 1)) != 0) return std::nullopt;
  return bytes;
}

}  // namespace fernholt::security
