/*
 * Exercises read_photo_upload, which turns a JSON upload body into a plant id, a decoded photo, an
 * optional thumbnail, a caption and a cover flag. When the body is not usable, it returns a
 * refusal with an HTTP status and an error/code JSON body instead. The second argument is the byte
 * limit applied to each decoded picture. upload_with starts from a valid body and overrides
 * fields, so each refusal row changes only one thing.
 */
#include "functions/photo_upload.h"

#include <gtest/gtest.h>

namespace fernholt::functions {
namespace {

// The reader must produce exactly these bytes from jpeg_base64 and class them as jpeg. Their size
// of 21 is also the limit TheLimitIsInclusive tests against.
const std::string jpeg_bytes("\xFF\xD8\xFF\xE0rest of a picture", 21);
const std::string jpeg_base64 = "/9j/4HJlc3Qgb2YgYSBwaWN0dXJl";
// The same pairing for PNG: the reader must decode png_base64 to these 12 bytes and class them as
// png.
const std::string png_bytes("\x89PNG\r\n\x1A\nIHDR", 12);
const std::string png_base64 = "iVBORw0KGgpJSERS";
// Valid base64 whose decoded bytes the reader must refuse as neither JPEG nor PNG.
const std::string gif_base64 = "R0lGODlhAQABAA==";
constexpr std::string_view plant = "0b1d9a4e-6f1c-4c57-9a55-2f0b8a1e3c11";

// update replaces keys that are already in the base body, so a row can break plantId or
// imageBase64 as well as add new fields.
nlohmann::json upload_with(nlohmann::json fields) {
  nlohmann::json body = {{"plantId", plant}, {"imageBase64", jpeg_base64}};
  body.update(fields);
  return body;
}

// With only the two required fields, there is no thumbnail, the caption is "Progress photo" and
// setCover is true.
TEST(PhotoUpload, TakesTheFieldsWithTheirDefaults) {
  const auto read = read_photo_upload(upload_with(nlohmann::json::object()), 64);
  ASSERT_TRUE(read) << read.failure().body.dump();
  EXPECT_EQ(read.value().plant_id, plant);
  EXPECT_EQ(read.value().photo.bytes, jpeg_bytes);
  EXPECT_EQ(read.value().photo.kind, image_kind::jpeg);
  EXPECT_FALSE(read.value().thumb);
  EXPECT_EQ(read.value().caption, "Progress photo");
  EXPECT_TRUE(read.value().set_cover);
}

TEST(PhotoUpload, KeepsWhatTheCallerGave) {
  // A thumbnail may arrive as a data address, and its kind is read from its bytes just like the
  // photo's.
  const auto read =
      read_photo_upload(upload_with({{"thumbBase64", "data:image/png;base64," + png_base64},
                                     {"caption", "Identification photo"},
                                     {"setCover", false}}),
                        64);
  ASSERT_TRUE(read) << read.failure().body.dump();
  ASSERT_TRUE(read.value().thumb);
  EXPECT_EQ(read.value().thumb->bytes, png_bytes);
  EXPECT_EQ(read.value().thumb->kind, image_kind::png);
  EXPECT_EQ(read.value().caption, "Identification photo");
  EXPECT_FALSE(read.value().set_cover);
}

struct picture_case {
  const char* name;
  nlohmann::json value;
  std::string_view bytes;
  image_kind kind;
};

class UploadPicture : public testing::TestWithParam<picture_case> {};

// The data address prefix, parameters included, is removed before decoding. The kind then comes
// from the decoded bytes, so PNG bytes labelled image/jpeg still come out as png.
TEST_P(UploadPicture, IsBareBase64OrADataAddress) {
  const auto read = read_photo_upload(upload_with({{"imageBase64", GetParam().value}}), 64);
  ASSERT_TRUE(read) << read.failure().body.dump();
  EXPECT_EQ(read.value().photo.bytes, GetParam().bytes);
  EXPECT_EQ(read.value().photo.kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadPicture,
    testing::Values(picture_case{"bare_jpeg", jpeg_base64, jpeg_bytes, image_kind::jpeg},
                    picture_case{"jpeg_data_address", "data:image/jpeg;base64," + jpeg_base64,
                                 jpeg_bytes, image_kind::jpeg},
                    picture_case{"bare_png", png_base64, png_bytes, image_kind::png},
                    // What counts is the bytes, not what the address claims.
                    picture_case{"png_named_jpeg", "data:image/jpeg;base64," + png_base64,
                                 png_bytes, image_kind::png},
                    picture_case{"prefix_with_parameters",
                                 "data:image/jpeg;name=leaf;base64," + jpeg_base64, jpeg_bytes,
                                 image_kind::jpeg}),
    [](const auto& each) { return std::string(each.param.name); });

struct thumb_case {
  const char* name;
  nlohmann::json value;
  bool present;
};

class UploadThumb : public testing::TestWithParam<thumb_case> {};

// A null, an empty string and a data address with nothing after the comma all mean "no thumbnail"
// rather than a refusal. For imageBase64, the same empty forms give 400 empty_image.
TEST_P(UploadThumb, IsOptionalAndEmptyMeansNone) {
  const auto read = read_photo_upload(upload_with({{"thumbBase64", GetParam().value}}), 64);
  ASSERT_TRUE(read) << read.failure().body.dump();
  EXPECT_EQ(read.value().thumb.has_value(), GetParam().present);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadThumb,
    testing::Values(thumb_case{"null", nullptr, false}, thumb_case{"empty", "", false},
                    thumb_case{"empty_data_address", "data:image/jpeg;base64,", false},
                    thumb_case{"jpeg", jpeg_base64, true}),
    [](const auto& each) { return std::string(each.param.name); });

struct refusal_case {
  const char* name;
  nlohmann::json body;
  unsigned status;
  std::string_view code;
  std::string_view error;
};

class UploadRefused : public testing::TestWithParam<refusal_case> {};

// The failure body must equal exactly these two keys, so any extra field in the refusal would fail
// the row.
TEST_P(UploadRefused, NamesTheStatusCodeAndReason) {
  const auto read = read_photo_upload(GetParam().body, 64);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.failure().status, GetParam().status);
  EXPECT_EQ(read.failure().body,
            (nlohmann::json{{"error", GetParam().error}, {"code", GetParam().code}}));
}

// 100 base64 characters decode to 75 bytes, which is over the 64-byte limit the refusal rows pass.
// The value begins with the same four characters as jpeg_base64.
const std::string over_limit = "/9j/" + std::string(96, 'A');

// A non-text plantId or imageBase64 gets the same message as a missing one. Four thousand 'A'
// characters decode to 3000 bytes that are neither JPEG nor PNG, yet the expected status is 413.
// That shows the size limit is checked before the image kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, UploadRefused,
    testing::Values(
        refusal_case{"no_plant",
                     {{"imageBase64", jpeg_base64}},
                     400,
                     "invalid_request",
                     "plantId is required"},
        refusal_case{"plant_not_text", upload_with({{"plantId", 7}}), 400, "invalid_request",
                     "plantId is required"},
        refusal_case{
            "no_image", {{"plantId", plant}}, 400, "invalid_request", "imageBase64 is required"},
        refusal_case{"image_not_text", upload_with({{"imageBase64", 7}}), 400, "invalid_request",
                     "imageBase64 is required"},
        refusal_case{"empty_image", upload_with({{"imageBase64", ""}}), 400, "empty_image",
                     "imageBase64 is empty"},
        refusal_case{"empty_data_address",
                     upload_with({{"imageBase64", "data:image/jpeg;base64,"}}), 400, "empty_image",
                     "imageBase64 is empty"},
        refusal_case{"not_base64", upload_with({{"imageBase64", "not base64!"}}), 400,
                     "invalid_base64", "imageBase64 is not base64"},
        refusal_case{"gif", upload_with({{"imageBase64", gif_base64}}), 415, "unsupported_image",
                     "imageBase64 is not a JPEG or PNG image"},
        refusal_case{"text", upload_with({{"imageBase64", "aGVsbG8gd29ybGQ="}}), 415,
                     "unsupported_image", "imageBase64 is not a JPEG or PNG image"},
        refusal_case{"over_the_limit", upload_with({{"imageBase64", over_limit}}), 413,
                     "image_too_large", "The image is too large"},
        refusal_case{"far_over_the_limit", upload_with({{"imageBase64", std::string(4000, 'A')}}),
                     413, "image_too_large", "The image is too large"},
        refusal_case{"thumb_not_text", upload_with({{"thumbBase64", 7}}), 400, "invalid_request",
                     "thumbBase64 must be text"},
        refusal_case{"thumb_not_an_image", upload_with({{"thumbBase64", gif_base64}}), 415,
                     "unsupported_image", "thumbBase64 is not a JPEG or PNG image"},
        refusal_case{"thumb_not_base64", upload_with({{"thumbBase64", "***"}}), 400,
                     "invalid_base64", "thumbBase64 is not base64"},
        refusal_case{"thumb_over_the_limit", upload_with({{"thumbBase64", over_limit}}), 413,
                     "image_too_large", "The image is too large"},
        refusal_case{"caption_not_text", upload_with({{"caption", 3}}), 400, "invalid_request",
                     "caption must be text"},
        refusal_case{"set_cover_not_boolean", upload_with({{"setCover", "false"}}), 400,
                     "invalid_request", "setCover must be true or false"}),
    [](const auto& each) { return std::string(each.param.name); });

// With the limit equal to jpeg_bytes.size() (21), the upload passes. With a limit of 20 it gets
// 413, so a picture exactly at the limit is accepted.
TEST(PhotoUpload, TheLimitIsInclusive) {
  EXPECT_TRUE(read_photo_upload(upload_with(nlohmann::json::object()), jpeg_bytes.size()));
  const auto over = read_photo_upload(upload_with(nlohmann::json::object()), jpeg_bytes.size() - 1);
  ASSERT_FALSE(over);
  EXPECT_EQ(over.failure().status, 413u);
}

// An empty caption is treated the same as an absent one.
TEST(PhotoUpload, ABlankCaptionIsTheDefault) {
  const auto read = read_photo_upload(upload_with({{"caption", ""}}), 64);
  ASSERT_TRUE(read);
  EXPECT_EQ(read.value().caption, "Progress photo");
}

}  // namespace
}  // namespace fernholt::functions
