#pragma once

#include <functional>
#include <string>

#include "common/result.h"

namespace fernholt::release {

// Fetches the release manifest on the shared worker pool within `release_manifest_limit` and calls
// `done` once, on the default main context, with the body or an error text. Returns at once;
// calls in flight at the same time share nothing. `done` must not throw: it runs inside the main
// loop's dispatch, where an exception ends the process.
void fetch_release_manifest_async(std::string url, std::function<void(result<std::string>)> done);

}  // namespace fernholt::release
