/*
 * Picks the content type for a served body. recognise tries the fixed magic bytes of the
 * signatures table at offset 0, then the RIFF/WebP, bitmap, WebM and ISO media checks.
 * content_type falls back to the requested path's last extension when nothing matches or when the
 * path ends in ".svg". Every check goes through has_at, which compares only when the body is long
 * enough, so short or empty bodies simply match nothing.
 */
#include "common/content_type.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace fernholt {

namespace {

using namespace std::string_view_literals;

// True only when magic fits wholly inside bytes at offset. The size test comes first so substr
// never runs past the end; for example, a 3-byte body never matches an 8-byte signature.
bool has_at(std::string_view bytes, std::size_t offset, std::string_view magic) {
  return bytes.size() >= offset + magic.size() && bytes.substr(offset, magic.size()) == magic;
}

// ISO base media files (MP4 and AVIF) share the "ftyp" box; the brands tell them apart.
std::optional<std::string_view> iso_media_type(std::string_view bytes) {
  if (!has_at(bytes, 4, "ftyp")) {
    return std::nullopt;
  }
  const auto byte = [&](std::size_t i) {
    return static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[i]));
  };
  // The four bytes before "ftyp" are read as a big-endian box size. The has_at(bytes, 4, "ftyp")
  // test above already guarantees at least 8 bytes, so byte(0) to byte(3) are in range.
  const std::size_t box_size = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
  const std::size_t brands_end = std::min(box_size, bytes.size());
  // Scans 4-byte words from offset 8 up to the declared box size, clipped to the body. A 24-byte
  // box with "mif1" at 8 and "avif" at 16 gives image/avif, while a declared size under 12 scans
  // nothing and yields video/mp4.
  for (std::size_t at = 8; at + 4 <= brands_end; at += 4) {
    const std::string_view brand = bytes.substr(at, 4);
    if (brand == "avif" || brand == "avis") {
      return "image/avif";
    }
  }
  return "video/mp4";
}

bool is_webm(std::string_view bytes) {
  // WebM is Matroska with the document type "webm", which sits in the first header bytes.
  return has_at(bytes, 0, "\x1a\x45\xdf\xa3"sv) && bytes.substr(0, 64).find("webm") != bytes.npos;
}

bool is_bmp(std::string_view bytes) {
  // "BM" alone could start a text; the four reserved header bytes are zero in every bitmap.
  return has_at(bytes, 0, "BM") && has_at(bytes, 6, "\0\0\0\0"sv) && bytes.size() >= 26;
}

struct signature {
  std::string_view magic;
  std::string_view type;
};

// Only binary formats are recognised, so a text file always falls through to its extension.
constexpr std::array signatures{
    signature{"\x89PNG\r\n\x1a\n"sv, "image/png"},
    signature{"\xff\xd8\xff"sv, "image/jpeg"},
    signature{"GIF87a"sv, "image/gif"},
    signature{"GIF89a"sv, "image/gif"},
    signature{"\0\0\1\0"sv, "image/vnd.microsoft.icon"},
    signature{"wOFF"sv, "font/woff"},
    signature{"wOF2"sv, "font/woff2"},
    signature{"\0\1\0\0\0"sv, "font/ttf"},
    signature{"OTTO"sv, "font/otf"},
    signature{"%PDF-"sv, "application/pdf"},
    signature{"PK\x03\x04"sv, "application/zip"},
    signature{"PK\x05\x06"sv, "application/zip"},
    signature{"\x1f\x8b\x08"sv, "application/gzip"},
    signature{"\0asm"sv, "application/wasm"},
};

// The table is tried first and in order, so its entries win over the structural checks below.
std::optional<std::string_view> recognise(std::string_view bytes) {
  for (const signature& known : signatures) {
    if (has_at(bytes, 0, known.magic)) {
      return known.type;
    }
  }
  if (has_at(bytes, 0, "RIFF") && has_at(bytes, 8, "WEBP")) {
    return "image/webp";
  }
  if (is_bmp(bytes)) {
    return "image/bmp";
  }
  if (is_webm(bytes)) {
    return "video/webm";
  }
  return iso_media_type(bytes);
}

struct extension_type {
  std::string_view extension;
  std::string_view type;
};

constexpr std::array extension_types{
    extension_type{"css", "text/css"},
    extension_type{"less", "text/css"},
    extension_type{"sass", "text/css"},
    extension_type{"styl", "text/css"},
    extension_type{"csv", "text/csv"},
    extension_type{"html", "text/html"},
    extension_type{"ico", "image/vnd.microsoft.icon"},
    extension_type{"js", "text/javascript"},
    extension_type{"mjs", "text/javascript"},
    extension_type{"json", "application/json"},
    extension_type{"jsonld", "application/ld+json"},
    extension_type{"mp4", "video/mp4"},
    extension_type{"rtf", "application/rtf"},
    extension_type{"svg", "image/svg+xml"},
    extension_type{"txt", "text/plain"},
    extension_type{"bin", "application/octet-stream"},
};

std::string_view type_by_extension(std::string_view path) {
  // rfind searches the whole path, not just the last segment. "/v1.2/plants" yields the extension
  // "2/plants", which no entry matches, so it is HTML; "/trailing." yields an empty extension,
  // also HTML.
  const std::size_t dot = path.rfind('.');
  if (dot == path.npos) {
    return "text/html";
  }
  const std::string_view extension = path.substr(dot + 1);
  for (const extension_type& known : extension_types) {
    if (known.extension == extension) {
      return known.type;
    }
  }
  return "text/html";
}

}  // namespace

std::string_view content_type(std::string_view requested_path, std::string_view body) {
  // The ".svg" test looks at the requested path, so an SVG path keeps image/svg+xml even when its
  // body opens with another format's signature.
  if (!requested_path.ends_with(".svg")) {
    if (const auto recognised = recognise(body)) {
      return *recognised;
    }
  }
  return type_by_extension(requested_path);
}

}  // namespace fernholt
