#pragma once

#include <optional>
#include <string_view>

#include "functions/function.h"
#include "functions/photo_upload.h"
#include "storage/store.h"

namespace fernholt::functions {

// A stored specimen photo and, when one came with it, its thumbnail.
struct photo_objects {
  storage::object_ref photo;
  std::optional<storage::object_ref> thumb;
};

// Stores a photo and its thumbnail in the caller's folder of the specimen, written as the caller
// so that the bucket's row rules apply as to any upload of theirs. The name is the time in
// milliseconds; a name taken already (another photo of the same millisecond) is never replaced:
// the next millisecond is tried. Either both objects are stored or neither is.
result<photo_objects, api_error> store_photo_objects(const invocation& call,
                                                     const function_context& context,
                                                     std::string_view specimen_id,
                                                     const photo_upload& upload);

// Removes objects stored by store_photo_objects once a later step has failed. Nobody is left to
// answer a failure here (the caller is already answering the one that led here), so it goes to
// the log with the objects left behind.
void discard_photo_objects(const invocation& call, const function_context& context,
                           const photo_objects& objects);

}  // namespace fernholt::functions
