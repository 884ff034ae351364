#pragma once

#include <string>
#include <string_view>

#include "db/connection.h"
#include "http/api_error.h"

namespace fernholt::rest {

// An error in the shape the client reads: {code, message, details, hint}, with null for the parts
// that are empty.
api_error rest_error(unsigned status, std::string_view code, std::string_view message,
                     std::string_view details = {}, std::string_view hint = {});

// PGRST100: a query parameter that does not follow the grammar. `what` names the parameter
// ("select parameter", "filter", "order", ...), `text` is its value and `column` the 1-based
// position where reading stopped.
api_error grammar_error(std::string_view what, std::string_view text, std::size_t column,
                        std::string_view details);

// A PostgreSQL error passed through with its own code. The status follows the database's error
// class; a privilege error is 401 for the anonymous role (it may sign in) and 403 otherwise.
// Connection failures are reported without their text, which can name local paths.
api_error from_database(const db::db_error& failure, bool anonymous);

}  // namespace fernholt::rest
