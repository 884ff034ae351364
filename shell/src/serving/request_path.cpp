/*
 * Turns a request path into a table key, then picks the first page candidate of that key that the
 * table holds.
 */
#include "serving/request_path.h"

#include "common/page_path.h"
#include "common/url_text.h"

namespace fernholt::serving {

std::string table_key(std::string_view request_path) {
  if (request_path.ends_with('/')) {
    request_path.remove_suffix(1);
  }
  // Keys start with "/" whether or not the request's path did.
  std::string key = "/" + url::percent_decode(request_path, url::lenient).value();
  if (key == "/") {
    return std::string(entry_page);
  }
  // A path that already began with "/" gets a second one from the prefix above. Dropping one
  // leaves a single leading slash, so "/about" and "about" both become "/about".
  if (key.starts_with("//")) {
    key.erase(0, 1);
  }
  return key;
}

const embedded_file* resolve(const embedded_table& table, std::string_view key) {
  for (const std::string& candidate : page_candidates(key)) {
    if (const embedded_file* file = table.find(candidate)) {
      return file;
    }
  }
  return nullptr;
}

}  // namespace fernholt::serving
