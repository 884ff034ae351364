#pragma once

#include <string_view>

namespace fernholt::bridge {

inline constexpr std::string_view open_external_refused =
    "open_external: only http(s) URLs may be opened";

// Whether `open_external` may hand this URL to the desktop: its ASCII lower-case form starts with
// "http://" or "https://". The URL itself is opened unchanged.
bool is_web_url(std::string_view url);

// Whether the link interception script may ask for this URL: the web schemes plus mail and
// telephone links, which the page itself never opens.
bool is_interceptable_url(std::string_view url);

}  // namespace fernholt::bridge
