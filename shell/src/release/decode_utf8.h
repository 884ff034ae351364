#pragma once

#include <string>
#include <string_view>

namespace fernholt::release {

// The bytes as UTF-8 text, each invalid byte replaced by U+FFFD. NUL bytes are valid UTF-8 and are
// kept.
std::string decode_utf8_lossy(std::string_view bytes);

}  // namespace fernholt::release
