#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/result.h"

namespace fernholt::serving {

// The whole content of one Brotli stream. A stream that is truncated, corrupt or followed by
// stray bytes is an error, so a damaged table entry is never served as if it were complete.
result<std::string> brotli_decompress(std::span<const std::uint8_t> compressed);

}  // namespace fernholt::serving
