#pragma once

#include <cstdint>
#include <optional>

#include "common/result.h"

namespace fernholt::release {

// Far above any real manifest; a declared length beyond it means the address serves something
// else, and reading it would only cost memory.
inline constexpr std::int64_t largest_manifest_bytes = 1048576;

// Judges a response by its head, before any of its body is read: an unsuccessful status first,
// then a declared length too large for a manifest, each with its fixed text. A response that
// declares no length passes whatever its size.
result<nothing> check_manifest_head(unsigned status, std::optional<std::int64_t> declared_length);

// A body that ended short of its declared length was cut off, and a cut manifest must not pass
// for a whole one.
result<nothing> check_manifest_body(std::uint64_t received,
                                    std::optional<std::int64_t> declared_length);

}  // namespace fernholt::release
