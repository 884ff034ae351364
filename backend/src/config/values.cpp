#include "config/values.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace fernholt::config {

namespace {

std::string_view trim(std::string_view text) {
  // The character is cast to unsigned char because passing a negative char to the <cctype>
  // functions is undefined.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

std::string lower(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return lowered;
}

// A letter first, then letters, digits, "+", "-" or ".", which is the URI scheme syntax.
bool valid_scheme(std::string_view scheme) {
  if (scheme.empty() || std::isalpha(static_cast<unsigned char>(scheme.front())) == 0) {
    return false;
  }
  return std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
  });
}

// "host", "host:port" or "[v6]:port"; the port, when present, is 1 to 65535.
bool valid_authority(std::string_view authority) {
  // Any path, query, fragment, user info or blank makes the authority invalid, so "host/" and
  // "user@host" are refused.
  if (authority.empty() || authority.find_first_of("/?#@ \t") != std::string_view::npos) {
    return false;
  }
  std::string_view host = authority;
  std::string_view port;
  // For a bracketed IPv6 host, the host keeps its brackets. Only nothing or ":port" may follow
  // "]", so "[::1]" and "[::1]:80" pass while "[::1]x" does not.
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) {
      return false;
    }
    host = authority.substr(0, close + 1);
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') {
        return false;
      }
      port = rest.substr(1);
    }
  } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
    // The first colon splits host from port. "a:b:c" leaves port "b:c", which parse_count then
    // refuses, and "host:" is refused for its empty port.
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (port.empty()) {
      return false;
    }
  }
  if (host.empty()) {
    return false;
  }
  return port.empty() || parse_count(port, 1, 65535).ok();
}

}  // namespace

// from_chars accepts no sign or blanks, and the whole text must be consumed. So "8x", " 8" and
// "+8" are refused, and an out-of-range or overflowing value is refused too. For example,
// parse_count("0", 1, 65535) fails the lower bound.
result<std::size_t> parse_count(std::string_view text, std::size_t least, std::size_t most) {
  const std::string range = "a whole number from " + std::to_string(least) + " to " +
                            std::to_string(most) + ", not \"" + std::string(text) + "\"";
  std::size_t value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || status != std::errc() || end != text.data() + text.size() || value < least ||
      value > most) {
    return error{"expected " + range};
  }
  return value;
}

result<bool> parse_switch(std::string_view text) {
  // Trimming and lower-casing first means " YES " reads as true.
  const std::string word = lower(trim(text));
  static constexpr std::array yes{"true", "yes", "on", "1"};
  static constexpr std::array no{"false", "no", "off", "0"};
  if (std::find(yes.begin(), yes.end(), word) != yes.end()) {
    return true;
  }
  if (std::find(no.begin(), no.end(), word) != no.end()) {
    return false;
  }
  return error{"expected true or false, not \"" + std::string(text) + "\""};
}

// "a, ,b," gives {"a", "b"}, and an empty text gives an empty list. The last piece is taken when
// find answers npos, because substr(0, npos) takes the rest.
std::vector<std::string> split_list(std::string_view text) {
  std::vector<std::string> items;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = trim(text.substr(0, comma));
    if (!item.empty()) {
      items.emplace_back(item);
    }
    if (comma == std::string_view::npos) {
      return items;
    }
    text.remove_prefix(comma + 1);
  }
}

result<std::string> parse_origin(std::string_view text) {
  const std::string_view trimmed = trim(text);
  const std::size_t separator = trimmed.find("://");
  const auto refuse = [&] {
    return error{"expected an origin such as http://localhost:5173 (scheme, host and port only), " +
                 std::string("not \"") + std::string(text) + "\""};
  };
  if (separator == std::string_view::npos) {
    return refuse();
  }
  const std::string_view scheme = trimmed.substr(0, separator);
  const std::string_view authority = trimmed.substr(separator + 3);
  if (!valid_scheme(scheme) || !valid_authority(authority)) {
    return refuse();
  }
  return lower(scheme) + "://" + lower(authority);
}

result<std::string> origin_of_http_url(std::string_view text) {
  const std::string_view trimmed = trim(text);
  const auto refuse = [&] {
    return error{"expected an http or https address, not \"" + std::string(text) + "\""};
  };
  const std::size_t separator = trimmed.find("://");
  if (separator == std::string_view::npos) {
    return refuse();
  }
  const std::string scheme = lower(trimmed.substr(0, separator));
  if (scheme != "http" && scheme != "https") {
    return refuse();
  }
  const std::string_view rest = trimmed.substr(separator + 3);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (!valid_authority(authority)) {
    return refuse();
  }
  return scheme + "://" + lower(authority);
}

result<std::string> parse_ip_address(std::string_view text) {
  const std::string address(trim(text));
  // The buffer is sized for an IPv6 address, so it also holds IPv4. inet_pton answers 1 only for a
  // valid numeric form. The trimmed text is answered as written, not rewritten, and names such as
  // "localhost" are refused.
  std::array<unsigned char, sizeof(in6_addr)> scratch{};
  if (inet_pton(AF_INET, address.c_str(), scratch.data()) == 1 ||
      inet_pton(AF_INET6, address.c_str(), scratch.data()) == 1) {
    return address;
  }
  return error{"expected a numeric IP address such as 127.0.0.1 or ::1, not \"" +
               std::string(text) + "\""};
}

}  // namespace fernholt::config
