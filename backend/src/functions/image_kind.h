#pragma once

#include <optional>
#include <string_view>

namespace fernholt::functions {

// The picture formats the functions store. They are told apart by their first bytes, never by
// what the sender claims, so a stored object's content type says what its bytes are.
enum class image_kind { jpeg, png };

std::optional<image_kind> image_kind_of(std::string_view bytes);

std::string_view content_type_of(image_kind kind);

}  // namespace fernholt::functions
