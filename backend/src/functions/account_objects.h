#pragma once

#include <vector>

#include "functions/function.h"
#include "storage/store.h"

namespace fernholt::functions {

// The caller's stored objects in every private bucket, found as the caller (the row rules give
// exactly their own folder), in bucket and path order. Public buckets hold pictures shipped for
// everyone, nobody's own.
result<std::vector<storage::object_info>, api_error> caller_objects(
    const invocation& call, const function_context& context);

}  // namespace fernholt::functions
