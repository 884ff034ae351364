#include "functions/image_kind.h"

#include <gtest/gtest.h>

namespace fernholt::functions {
namespace {

struct kind_case {
  const char* name;
  std::string bytes;
  std::optional<image_kind> kind;
};

class ImageKind : public testing::TestWithParam<kind_case> {};

TEST_P(ImageKind, IsToldByTheFirstBytesAlone) {
  EXPECT_EQ(image_kind_of(GetParam().bytes), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageKind,
    testing::Values(
        kind_case{"jpeg_jfif", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), image_kind::jpeg},
        kind_case{"jpeg_exif", std::string("\xFF\xD8\xFF\xE1", 4), image_kind::jpeg},
        kind_case{"jpeg_start_only", std::string("\xFF\xD8\xFF", 3), image_kind::jpeg},
        kind_case{"png", std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16), image_kind::png},
        kind_case{"png_signature_only", std::string("\x89PNG\r\n\x1A\n", 8), image_kind::png},
        kind_case{"empty", "", std::nullopt},
        kind_case{"two_jpeg_bytes", std::string("\xFF\xD8", 2), std::nullopt},
        kind_case{"png_cut_short", std::string("\x89PNG\r\n\x1A", 7), std::nullopt},
        kind_case{"png_with_unix_line_ends", std::string("\x89PNG\n\n\x1A\n", 8), std::nullopt},
        kind_case{"gif", "GIF89a\x01\x00", std::nullopt},
        kind_case{"webp", "RIFF\x10\x00\x00\x00WEBPVP8 ", std::nullopt},
        kind_case{"text", "<svg xmlns='http://www.w3.org/2000/svg'/>", std::nullopt},
        kind_case{"jpeg_later_in_the_bytes", std::string("x\xFF\xD8\xFF", 4), std::nullopt}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(ContentType, SaysWhatTheBytesAre) {
  EXPECT_EQ(content_type_of(image_kind::jpeg), "image/jpeg");
  EXPECT_EQ(content_type_of(image_kind::png), "image/png");
}

}  // namespace
}  // namespace fernholt::functions
