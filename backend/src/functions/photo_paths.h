#pragma once

#include <string>
#include <string_view>

namespace fernholt::functions {

// The bucket of specimen photos; rows keep their public-style addresses.
inline constexpr std::string_view specimen_photo_bucket = "plant-images";

// Where a specimen's photo lives in its bucket: "<user>/<specimen>/<milliseconds>.jpg". The name
// keeps ".jpg" whatever the format; the object's content type says what the bytes are.
std::string photo_path(std::string_view user_id, std::string_view specimen_id,
                       long long milliseconds);

// The thumbnail beside a photo: "_thumb" before the extension of the last segment. A path that
// already ends in "_thumb" before its extension, or whose last segment has none, is its own.
std::string thumb_path_for(std::string_view path);

// Whether a path lies in the folder of the user's specimen, where its photos are kept.
bool in_specimen_folder(std::string_view path, std::string_view user_id,
                        std::string_view specimen_id);

}  // namespace fernholt::functions
