#include "auth/email_address.h"

#include <algorithm>

namespace fernholt::auth {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool is_forbidden(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F || c == ' ' || c == '<' || c == '>' || c == '"' || c == '\\' ||
         c == ',' || c == ';';
}

}  // namespace

std::optional<std::string> normalise_email(std::string_view entered) {
  while (!entered.empty() && is_blank(entered.front())) entered.remove_prefix(1);
  while (!entered.empty() && is_blank(entered.back())) entered.remove_suffix(1);
  if (entered.empty() || entered.size() > 254) return std::nullopt;
  if (std::any_of(entered.begin(), entered.end(), is_forbidden)) return std::nullopt;

  const std::size_t at = entered.find('@');
  if (at == 0 || at == std::string_view::npos ||
      entered.find('@', at + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view domain = entered.substr(at + 1);
  const std::size_t dot = domain.rfind('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == domain.size() ||
      domain.find("..") != std::string_view::npos || domain.front() == '.') {
    return std::nullopt;
  }

  std::string normalised(entered);
  std::transform(normalised.begin(), normalised.end(), normalised.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return normalised;
}

}  // namespace fernholt::auth
