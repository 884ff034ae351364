#include "auth/url_text.h"

namespace fernholt::auth {

std::string encode_pairs(const name_values& pairs) {
  std::string out;
  for (const auto& [name, value] : pairs) {
    if (!out.empty()) out += '&';
    out += url::percent_encode(name);
    out += '=';
    out += url::percent_encode(value);
  }
  return out;
}

std::string with_query(std::string_view url, const name_values& pairs) {
  const std::size_t hash = url.find('#');
  const std::string_view base = url.substr(0, hash);
  std::string out(base);
  out += base.find('?') == std::string_view::npos ? '?' : '&';
  out += encode_pairs(pairs);
  if (hash != std::string_view::npos) out += url.substr(hash);
  return out;
}

std::string with_fragment(std::string_view url, const name_values& pairs) {
  std::string out(url.substr(0, url.find('#')));
  out += '#';
  out += encode_pairs(pairs);
  return out;
}

std::optional<name_values> parse_form(std::string_view body) {
  return url::split_query(body, url::strict_form);
}

std::string first_value(const name_values& pairs, std::string_view name) {
  for (const auto& [key, value] : pairs) {
    if (key == name) return value;
  }
  return {};
}

}  // namespace fernholt::auth
