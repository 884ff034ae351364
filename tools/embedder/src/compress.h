#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fernholt::embedder {

// Brotli at its best quality, every content on its own, in the order given; nullopt where the
// encoder failed. Quality 11 takes seconds on a multi-megabyte bundle, so the work is spread
// over the cores.
std::vector<std::optional<std::string>> brotli_compress_all(
    const std::vector<std::string>& contents);

}  // namespace fernholt::embedder
