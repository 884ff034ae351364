#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/result.h"
#include "functions/image_kind.h"
#include "http/api_error.h"

namespace fernholt::functions {

// A picture as it arrived, with the format its bytes show.
struct photo_bytes {
  std::string bytes;
  image_kind kind;
};

// A specimen photo to attach: {plantId, imageBase64, thumbBase64?, caption?, setCover?}.
struct photo_upload {
  std::string plant_id;
  photo_bytes photo;
  std::optional<photo_bytes> thumb;
  std::string caption;
  bool set_cover = true;
};

inline constexpr std::string_view default_photo_caption = "Progress photo";

// Reads the body of a photo upload, checking each picture (JPEG or PNG, not empty, at most
// `max_bytes` once decoded) before anything is stored. The page sends an empty thumbnail when it
// could not make one: that, like a missing one, means "no thumbnail". Refusals carry a code.
result<photo_upload, api_error> read_photo_upload(const nlohmann::json& body,
                                                  std::size_t max_bytes);

}  // namespace fernholt::functions
