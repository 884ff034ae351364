#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace fernholt::config {

// Readers for the texts a setting is given as. Each error says what was expected, so that the
// caller only has to name the setting.

// A whole number within [least, most].
result<std::size_t> parse_count(std::string_view text, std::size_t least, std::size_t most);

// "true"/"false", "yes"/"no", "on"/"off", "1"/"0".
result<bool> parse_switch(std::string_view text);

// A comma-separated list; blanks around items and empty items are dropped.
std::vector<std::string> split_list(std::string_view text);

// An origin as browsers send it: "scheme://host" with an optional ":port" and nothing after.
// Scheme and host are lower-cased, as the Origin header carries them.
result<std::string> parse_origin(std::string_view text);

// An http or https address with a host; answers its origin.
result<std::string> origin_of_http_url(std::string_view text);

// A numeric IPv4 or IPv6 address.
result<std::string> parse_ip_address(std::string_view text);

}  // namespace fernholt::config
