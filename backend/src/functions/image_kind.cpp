/*
 * Recognises JPEG and PNG by their leading signature bytes and maps each kind to its content type;
 * bytes of any other kind get no kind.
 */
#include "functions/image_kind.h"

namespace fernholt::functions {
namespace {

constexpr std::string_view jpeg_start("\xFF\xD8\xFF", 3);
constexpr std::string_view png_signature("\x89PNG\r\n\x1A\n", 8);

}  // namespace

std::optional<image_kind> image_kind_of(std::string_view bytes) {
  if (bytes.starts_with(jpeg_start)) return image_kind::jpeg;
  if (bytes.starts_with(png_signature)) return image_kind::png;
  return std::nullopt;
}

std::string_view content_type_of(image_kind kind) {
  switch (kind) {
    case image_kind::jpeg:
      return "image/jpeg";
    case image_kind::png:
      return "image/png";
  }
  // Reached only for a value outside the enum's two cases.
  return "application/octet-stream";
}

}  // namespace fernholt::functions
