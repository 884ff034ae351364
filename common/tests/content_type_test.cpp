/*
 * Pins content_type from both sides. Bodies with a known signature must get that type under any
 * path, and lookalike bodies must fall through to the extension. Paths ending in ".svg" must
 * ignore the bytes. The extension table and its fallback to HTML are checked entry by entry.
 */
#include "common/content_type.h"

#include <gtest/gtest.h>

#include <string>

namespace fernholt {
namespace {

using namespace std::string_literals;

// A body opening with the bytes, padded so that no check fails for want of length.
std::string starting_with(const std::string& bytes) { return bytes + std::string(64, '\x01'); }

// The declared size of 24 covers the major brand at offset 8, the zero minor version at 12 and one
// compatible brand at 16. That is why "avif" in either brand slot is found by the brand scan.
std::string iso_media(std::string_view major, std::string_view compatible) {
  // A 24-byte "ftyp" box: size, type, major brand, minor version, one compatible brand.
  return starting_with("\0\0\0\x18"s + "ftyp" + std::string(major) + "\0\0\0\0"s +
                       std::string(compatible));
}

TEST(ContentType, RecognisesBinaryFormatsWhateverThePath) {
  const struct {
    std::string body;
    std::string_view type;
  } cases[] = {
      {starting_with("\x89PNG\r\n\x1a\n"), "image/png"},
      {starting_with("\xff\xd8\xff\xe0"), "image/jpeg"},
      {starting_with("GIF87a"), "image/gif"},
      {starting_with("GIF89a"), "image/gif"},
      {starting_with("RIFF\x10\0\0\0WEBPVP8 "s), "image/webp"},
      {iso_media("avif", "mif1"), "image/avif"},
      {iso_media("mif1", "avif"), "image/avif"},
      {iso_media("isom", "mp41"), "video/mp4"},
      {starting_with("\0\0\1\0\1\0"s), "image/vnd.microsoft.icon"},
      {"BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0"s + std::string(64, '\0'), "image/bmp"},
      {starting_with("wOFF"), "font/woff"},
      {starting_with("wOF2"), "font/woff2"},
      {starting_with("\0\1\0\0\0\x10"s), "font/ttf"},
      {starting_with("OTTO"), "font/otf"},
      {starting_with("%PDF-1.7"), "application/pdf"},
      {starting_with("PK\x03\x04"), "application/zip"},
      {starting_with("PK\x05\x06"), "application/zip"},
      {starting_with("\x1f\x8b\x08"), "application/gzip"},
      {starting_with("\x1a\x45\xdf\xa3\x9f\x42\x86\x81\x01\x42\x82\x84webm"), "video/webm"},
      {starting_with("\0asm\1\0\0\0"s), "application/wasm"},
  };
  // Each body is tried under four paths, among them ones whose extension maps to text/plain,
  // text/html or application/octet-stream. A pass therefore shows that the bytes outrank the
  // extension.
  for (const auto& [body, type] : cases) {
    for (const std::string_view path : {"/file", "/file.txt", "/file.html", "/file.bin"}) {
      EXPECT_EQ(content_type(path, body), type) << path << " " << type;
    }
  }
}

TEST(ContentType, LeavesLookalikesToTheExtension) {
  const struct {
    std::string body;
    std::string_view why;
  } cases[] = {
      {"BMW owners club\n", "\"BM\" without the reserved zero bytes"},
      {"RIFF\x10\0\0\0WAVEfmt "s, "a RIFF file that is not WebP"},
      {"\x89PN", "a signature cut short"},
      {"\x1a\x45\xdf\xa3\x9f\x42\x86\x81\x01\x42\x82\x88matroska", "Matroska, not WebM"},
      {"PK is not a zip", "a text that starts with PK"},
      {"", "an empty body"},
  };
  // Every case uses "/notes.txt", so a body that no check claims comes out as text/plain, and a
  // wrong recognition shows as another type. The three-byte PNG prefix fails because has_at needs
  // the whole signature. The Matroska header fails because it lacks "webm" in its first 64 bytes.
  for (const auto& [body, why] : cases) {
    EXPECT_EQ(content_type("/notes.txt", body), "text/plain") << why;
  }
}

TEST(ContentType, TrustsTheSvgExtensionOverTheBytes) {
  EXPECT_EQ(content_type("/icon.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"),
            "image/svg+xml");
  // A body opening with PNG's signature still gets the SVG type, since content_type skips
  // recognition for paths ending in ".svg".
  EXPECT_EQ(content_type("/icon.svg", starting_with("\x89PNG\r\n\x1a\n")), "image/svg+xml");
}

TEST(ContentType, FollowsTheExtensionOfTheRequestedPath) {
  const struct {
    std::string_view path;
    std::string_view type;
  } cases[] = {
      {"/a.css", "text/css"},
      {"/a.less", "text/css"},
      {"/a.sass", "text/css"},
      {"/a.styl", "text/css"},
      {"/a.csv", "text/csv"},
      {"/a.html", "text/html"},
      {"/a.ico", "image/vnd.microsoft.icon"},
      {"/a.js", "text/javascript"},
      {"/a.mjs", "text/javascript"},
      {"/a.json", "application/json"},
      {"/a.jsonld", "application/ld+json"},
      {"/a.mp4", "video/mp4"},
      {"/a.rtf", "application/rtf"},
      {"/a.svg", "image/svg+xml"},
      {"/a.txt", "text/plain"},
      {"/a.bin", "application/octet-stream"},
      {"/a.tar.json", "application/json"},  // the last extension counts
      {"/sanctuary", "text/html"},          // a route of the page
      {"/", "text/html"},
      {"/a.webmanifest", "text/html"},  // anything unlisted
      {"/a.js.br", "text/html"},
      {"/v1.2/plants", "text/html"},  // a dot in a folder name is no extension
      {"/trailing.", "text/html"},
  };
  // The body is CSS text that matches no signature, so only the path decides. An unlisted
  // extension such as "br" and a dot inside a folder name both end at text/html.
  for (const auto& [path, type] : cases) {
    EXPECT_EQ(content_type(path, "body { color: green; }"), type) << path;
  }
}

}  // namespace
}  // namespace fernholt
