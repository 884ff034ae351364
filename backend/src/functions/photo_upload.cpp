/*
 * Validates a photo-upload request body into a photo_upload: plantId and a non-empty imageBase64
 * are required, while thumbBase64, caption and setCover are optional. Each picture goes through
 * decode_payload and image_kind_of, and its failures come back as coded refusals: 413 when too
 * large, 400 when not base64, 415 when neither JPEG nor PNG.
 */
#include "functions/photo_upload.h"

#include "functions/arguments.h"
#include "functions/image_payload.h"
#include "functions/reply.h"

namespace fernholt::functions {
namespace {

// A picture payload; nothing when it holds no bytes at all.
result<std::optional<photo_bytes>, api_error> picture(std::string_view name, std::string_view text,
                                                      std::size_t max_bytes) {
  auto bytes = decode_payload(text, max_bytes);
  if (!bytes && bytes.failure() == payload_fault::too_large) {
    return coded_refusal(413, "image_too_large", "The image is too large");
  }
  if (!bytes) return coded_refusal(400, "invalid_base64", std::string(name) + " is not base64");
  // An empty payload decodes to no bytes and is reported as absent; for the main image that
  // becomes empty_image, while an empty thumbnail simply means none.
  if (bytes.value().empty()) return std::optional<photo_bytes>();
  const auto kind = image_kind_of(bytes.value());
  if (!kind) {
    return coded_refusal(415, "unsupported_image",
                         std::string(name) + " is not a JPEG or PNG image");
  }
  return std::optional<photo_bytes>(photo_bytes{std::move(bytes).value(), *kind});
}

// A JSON null counts as missing, so "thumbBase64": null is the same as leaving the field out.
const nlohmann::json* field(const nlohmann::json& body, std::string_view name) {
  const auto found = body.find(name);
  return found == body.end() || found->is_null() ? nullptr : &*found;
}

}  // namespace

result<photo_upload, api_error> read_photo_upload(const nlohmann::json& body,
                                                  std::size_t max_bytes) {
  photo_upload upload;
  auto plant = required_text(body, "plantId");
  if (!plant) return coded_refusal(400, "invalid_request", "plantId is required");
  upload.plant_id = std::move(plant).value();

  const nlohmann::json* image = field(body, "imageBase64");
  // A missing, null or non-text image all get the same 400.
  if (image == nullptr || !image->is_string()) {
    return coded_refusal(400, "invalid_request", "imageBase64 is required");
  }
  auto photo = picture("imageBase64", image->get_ref<const std::string&>(), max_bytes);
  if (!photo) return photo.failure();
  if (!photo.value()) return coded_refusal(400, "empty_image", "imageBase64 is empty");
  upload.photo = std::move(*photo.value());

  if (const nlohmann::json* thumb = field(body, "thumbBase64")) {
    if (!thumb->is_string())
      return coded_refusal(400, "invalid_request", "thumbBase64 must be text");
    auto read = picture("thumbBase64", thumb->get_ref<const std::string&>(), max_bytes);
    if (!read) return read.failure();
    upload.thumb = std::move(read).value();
  }

  // A caption that is absent, null or empty keeps default_photo_caption; one that is not a string
  // is refused.
  upload.caption = default_photo_caption;
  if (const nlohmann::json* caption = field(body, "caption")) {
    if (!caption->is_string()) return coded_refusal(400, "invalid_request", "caption must be text");
    if (!caption->get_ref<const std::string&>().empty())
      upload.caption = caption->get<std::string>();
  }

  // setCover must be a real boolean, so "true" sent as text is refused; when it is absent,
  // set_cover keeps the value photo_upload starts with.
  if (const nlohmann::json* cover = field(body, "setCover")) {
    if (!cover->is_boolean()) {
      return coded_refusal(400, "invalid_request", "setCover must be true or false");
    }
    upload.set_cover = cover->get<bool>();
  }
  return upload;
}

}  // namespace fernholt::functions
