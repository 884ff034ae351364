#pragma once

#include <string>
#include <string_view>

namespace fernholt::release {

// The bytes as UTF-8 text, decoded as a browser decodes a UTF-8 document: a leading byte order
// mark is dropped (the page's JSON parser would refuse it) and each invalid byte becomes U+FFFD.
// NUL bytes are valid UTF-8 and are kept.
std::string decode_utf8_lossy(std::string_view bytes);

}  // namespace fernholt::release
