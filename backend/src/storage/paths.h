#pragma once

#include <string>
#include <string_view>

#include "storage/store.h"

namespace fernholt::storage {

// A bucket id: lower-case letters, digits, "-" and "_" (ids name folders of the file store).
storage_result<nothing> check_bucket_id(std::string_view bucket);

// An object path: relative ("a/b.jpg", never "/a"), at most 1024 bytes of UTF-8, no empty, "."
// or ".." segment and no control character. Paths reach SQL only as parameters and never name
// files, but they come back in addresses, headers and listings, so they are held to what any of
// those can carry unchanged.
storage_result<nothing> check_object_path(std::string_view path);

// A folder to list: empty for the bucket's top, else an object path with or without a final
// "/". Answers the folder with its final "/" ("" for the top).
storage_result<std::string> folder_prefix(std::string_view folder);

// The first text after `prefix` in byte order that does not start with it, for index ranges:
// the prefix with its last byte raised ("a/" gives "a0"). `prefix` must be non-empty and end in
// "/".
std::string prefix_upper_bound(std::string_view prefix);

}  // namespace fernholt::storage
