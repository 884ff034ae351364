#include "serving/request_path.h"

#include <array>
#include <optional>

namespace fernholt::serving {

namespace {

constexpr std::string_view entry_page = "/index.html";

std::optional<int> hex_value(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  if (digit >= 'a' && digit <= 'f') {
    return digit - 'a' + 10;
  }
  if (digit >= 'A' && digit <= 'F') {
    return digit - 'A' + 10;
  }
  return std::nullopt;
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const auto high = hex_value(text[i + 1]);
      const auto low = hex_value(text[i + 2]);
      if (high && low) {
        decoded.push_back(static_cast<char>(*high * 16 + *low));
        i += 2;
        continue;
      }
    }
    decoded.push_back(text[i]);
  }
  return decoded;
}

std::string table_key(std::string_view request_path) {
  if (request_path.ends_with('/')) {
    request_path.remove_suffix(1);
  }
  std::string key = percent_decode(request_path);
  if (key.empty()) {
    return std::string(entry_page);
  }
  if (!key.starts_with('/')) {
    key.insert(key.begin(), '/');
  }
  return key;
}

const embedded_file* resolve(const embedded_table& table, std::string_view key) {
  const std::string path(key);
  const std::array candidates{path, path + ".html", path + "/index.html", std::string(entry_page)};
  for (const std::string& candidate : candidates) {
    if (const embedded_file* file = table.find(candidate)) {
      return file;
    }
  }
  return nullptr;
}

}  // namespace fernholt::serving
