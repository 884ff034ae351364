#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "storage/store.h"

namespace fernholt::functions {

// The private buckets whose objects rows keep as public-style addresses and the page shows
// through signed ones, in the order an address is searched for them.
inline constexpr std::string_view photo_buckets[] = {"plant-images", "avatars"};

// The object a stored photo address names: the first photo bucket that occurs between two
// slashes, then the rest of the address up to "?" or "#", percent-decoded, without a ".."
// segment. Nothing for an address that is already signed ("/object/sign/"), names no photo
// bucket, or is malformed. Who may reach the object is the storage's row rules' to decide.
std::optional<storage::object_ref> object_of_address(std::string_view address);

// The public-style address rows keep for an object: <origin>/storage/v1/object/public/<bucket>/
// <path>, the path percent-encoded segment by segment.
std::string public_address(std::string_view origin, const storage::object_ref& object);

}  // namespace fernholt::functions
