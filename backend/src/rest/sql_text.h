#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"

namespace fernholt::rest {

// A double-quoted identifier; embedded quotes are doubled, so no name can end the quoting.
std::string quote_identifier(std::string_view name);

// `"public"."name"`.
std::string qualified(std::string_view name);

// The values of a statement, bound as $1, $2, ...; they never enter the statement text.
class parameters {
 public:
  // The placeholder for a new value (nullopt binds NULL).
  std::string add(std::optional<std::string> value);
  [[nodiscard]] const std::vector<db::param>& values() const { return values_; }
  std::vector<db::param> take() { return std::move(values_); }

 private:
  std::vector<db::param> values_;
};

struct statement {
  std::string sql;
  std::vector<db::param> params;
};

}  // namespace fernholt::rest
