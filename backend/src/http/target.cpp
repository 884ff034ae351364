/*
 * Splits an origin-form request target into its decoded path and its query, kept both raw and as
 * decoded pairs, refusing targets without a leading slash.
 */
#include "http/target.h"

#include "common/url_text.h"

namespace fernholt::http {

result<target_parts> parse_target(std::string_view target) {
  if (!target.starts_with('/')) {
    return error{"request target must start with /"};
  }
  // With no "?", substr with npos takes the whole target as the path.
  const std::size_t question = target.find('?');
  target_parts parts;
  parts.path = url::percent_decode(target.substr(0, question), url::lenient).value();
  if (parts.path.find('\0') != std::string::npos) {
    return error{"request path holds a NUL byte"};
  }
  if (question != std::string_view::npos) {
    parts.raw_query = std::string(target.substr(question + 1));
    parts.query = url::split_query(parts.raw_query, url::lenient).value();
  }
  return parts;
}

}  // namespace fernholt::http
