#pragma once

#include <string>
#include <string_view>

#include "functions/function.h"
#include "storage/store.h"

namespace fernholt::functions {

// Stores a JPEG image under the caller's folder of `bucket` as a new object
// "<user id>/<milliseconds>-<random>.jpg", written as the caller so that the bucket's row rules
// apply as to any upload of theirs. A name is never reused, so an address once handed out keeps
// naming the same picture, and long caching is safe.
result<storage::object_ref, api_error> store_new_image(const invocation& call,
                                                       const function_context& context,
                                                       std::string_view bucket, std::string jpeg);

}  // namespace fernholt::functions
