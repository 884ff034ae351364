#include "functions/image_payload.h"

#include <gtest/gtest.h>

namespace fernholt::functions {
namespace {

struct base64_case {
  const char* name;
  std::string_view text;
  std::optional<std::string_view> bytes;
};

class Base64 : public testing::TestWithParam<base64_case> {};

TEST_P(Base64, DecodesTheStandardAlphabetOnly) {
  const auto decoded = base64_decode(GetParam().text);
  ASSERT_EQ(decoded.has_value(), GetParam().bytes.has_value());
  if (decoded) {
    EXPECT_EQ(*decoded, *GetParam().bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Base64,
                         testing::Values(base64_case{"empty", "", ""},
                                         base64_case{"padded_two", "Zm8=", "fo"},
                                         base64_case{"padded_one", "Zg==", "f"},
                                         base64_case{"unpadded", "Zm8", "fo"},
                                         base64_case{"whole", "Zm9vYmFy", "foobar"},
                                         base64_case{"plus_and_slash", "+/8=", "\xfb\xff"},
                                         base64_case{"url_alphabet", "-_8=", std::nullopt},
                                         base64_case{"blank_inside", "Zm9v YmFy", std::nullopt},
                                         base64_case{"impossible_length", "Zm9vY", std::nullopt},
                                         base64_case{"three_pads", "Z===", std::nullopt},
                                         base64_case{"pad_in_the_middle", "Zg==Zg==", std::nullopt},
                                         base64_case{"stray_low_bits", "Zh==", std::nullopt}),
                         [](const auto& each) { return std::string(each.param.name); });

const std::string jpeg_bytes("\xFF\xD8\xFF\xE0rest of a picture", 21);
const std::string jpeg_base64 = "/9j/4HJlc3Qgb2YgYSBwaWN0dXJl";

struct field_case {
  const char* name;
  nlohmann::json body;
  unsigned status;  // 0: accepted
};

class JpegField : public testing::TestWithParam<field_case> {};

TEST_P(JpegField, AcceptsDataAddressesAndBareBase64OfJpegsWithinTheLimit) {
  const auto read = jpeg_field(GetParam().body, "imageBase64", 64);
  if (GetParam().status == 0) {
    ASSERT_TRUE(read) << read.failure().body.dump();
    EXPECT_EQ(read.value(), jpeg_bytes);
  } else {
    ASSERT_FALSE(read);
    EXPECT_EQ(read.failure().status, GetParam().status);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JpegField,
    testing::Values(
        field_case{"bare", {{"imageBase64", jpeg_base64}}, 0},
        field_case{"data_address", {{"imageBase64", "data:image/jpeg;base64," + jpeg_base64}}, 0},
        field_case{"missing", nlohmann::json::object(), 400},
        field_case{"not_text", {{"imageBase64", 12}}, 400},
        field_case{"not_base64", {{"imageBase64", "not base64!"}}, 400},
        field_case{"data_address_without_comma", {{"imageBase64", "data:image/jpeg;base64"}}, 400},
        field_case{"png", {{"imageBase64", "iVBORw0KGgoAAAANSUhEUg=="}}, 400},
        field_case{"over_the_limit", {{"imageBase64", "/9j/" + std::string(96, 'A')}}, 413},
        field_case{"far_over_the_limit", {{"imageBase64", std::string(4000, 'A')}}, 413}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(JpegField, TheLimitIsInclusive) {
  const std::string exactly(jpeg_bytes);
  EXPECT_TRUE(jpeg_field({{"imageBase64", jpeg_base64}}, "imageBase64", exactly.size()));
  const auto over = jpeg_field({{"imageBase64", jpeg_base64}}, "imageBase64", exactly.size() - 1);
  ASSERT_FALSE(over);
  EXPECT_EQ(over.failure().status, 413u);
}

}  // namespace
}  // namespace fernholt::functions
