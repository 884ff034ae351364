#include "http/target.h"

#include "serving/request_path.h"

namespace fernholt::http {

namespace {

std::vector<std::pair<std::string, std::string>> split_query(std::string_view raw) {
  std::vector<std::pair<std::string, std::string>> pairs;
  while (!raw.empty()) {
    const std::size_t amp = raw.find('&');
    const std::string_view piece = raw.substr(0, amp);
    if (!piece.empty()) {
      const std::size_t equals = piece.find('=');
      const std::string_view name = piece.substr(0, equals);
      const std::string_view value =
          equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
      pairs.emplace_back(serving::percent_decode(name), serving::percent_decode(value));
    }
    if (amp == std::string_view::npos) {
      break;
    }
    raw.remove_prefix(amp + 1);
  }
  return pairs;
}

}  // namespace

result<target_parts> parse_target(std::string_view target) {
  if (!target.starts_with('/')) {
    return error{"request target must start with /"};
  }
  const std::size_t question = target.find('?');
  target_parts parts;
  parts.path = serving::percent_decode(target.substr(0, question));
  if (parts.path.find('\0') != std::string::npos) {
    return error{"request path holds a NUL byte"};
  }
  if (question != std::string_view::npos) {
    parts.raw_query = std::string(target.substr(question + 1));
    parts.query = split_query(parts.raw_query);
  }
  return parts;
}

}  // namespace fernholt::http
