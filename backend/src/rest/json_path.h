#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "rest/query.h"

namespace fernholt::rest {

// A name that reaches into a JSON column: `data->a->>b` is the column `data`, then the key `a` as
// JSON, then the key `b` as text. A key of digits (with an optional minus) indexes an array.
struct json_name {
  std::string column;
  std::vector<json_step> path;
};

// An empty key (`data->`, `data->>->a`) fails with what was expected in its place.
result<json_name, std::string> split_json_path(std::string_view text);

// Whether a key is an array index rather than an object's key.
bool is_index(std::string_view key);

}  // namespace fernholt::rest
