#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fernholt::rest {

// The candidate most like `wanted`, for the "Perhaps you meant ..." hints of errors about names
// that are not there; nullopt when none is alike enough to be worth naming. Likeness is the
// cosine of shared letter trigrams (bigrams when no trigram is shared), ranked by edit distance.
std::optional<std::string> closest_name(std::string_view wanted,
                                        const std::vector<std::string>& candidates);

}  // namespace fernholt::rest
