/*
 * Checks URLs by prefix, ignoring ASCII case in the URL only.
 */
#include "bridge/open_external.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace fernholt::bridge {
namespace {

bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
    return p == static_cast<char>(std::tolower(static_cast<unsigned char>(t)));
  });
}

}  // namespace

bool is_web_url(std::string_view url) {
  return starts_with_ignoring_ascii_case(url, "http://") ||
         starts_with_ignoring_ascii_case(url, "https://");
}

bool is_interceptable_url(std::string_view url) {
  // Compared the same way, so "MAILTO:a" passes.
  static constexpr std::array<std::string_view, 2> other = {"mailto:", "tel:"};
  return is_web_url(url) || std::any_of(other.begin(), other.end(), [url](std::string_view p) {
           return starts_with_ignoring_ascii_case(url, p);
         });
}

}  // namespace fernholt::bridge
