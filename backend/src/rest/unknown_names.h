#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/api_error.h"
#include "rest/call_body.h"

namespace fernholt::rest {

// The errors for a name that a request uses and the catalogue does not hold, all made here, and
// the test that tells them from every other planning error: only these make a request worth
// planning again with the catalogue read afresh, since the schema may be newer than it.

// PGRST205: no table or view of that name.
api_error unknown_relation(std::string_view name);
// 42703: the relation has no such column, as PostgreSQL words it.
api_error unknown_column(std::string_view relation, std::string_view column);
// PGRST204: a column a write names that the relation does not have.
api_error unknown_written_column(std::string_view relation, std::string_view column);
// PGRST200: no foreign key joins `parent` and `target` (as narrowed by `hint`, when given).
api_error unknown_relationship(std::string_view parent, std::string_view target,
                               std::string_view hint);
// PGRST202: no function of that name takes these named arguments (sorted), nor, for a POST, the
// body whole; `suggestion` is the nearest overload ("name(a, b)") or function name, if any.
api_error unknown_function(std::string_view name, const std::vector<std::string>& arguments,
                           call_body body, const std::optional<std::string>& suggestion);

bool names_unknown_object(const api_error& failure);

}  // namespace fernholt::rest
