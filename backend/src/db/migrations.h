#pragma once

#include <string>
#include <vector>

#include "common/result.h"
#include "db/connection.h"

namespace fernholt::db {

// Applies the folder's migrations that the database has not recorded yet, in name order, each
// in its own transaction together with its record in fernholt_meta.schema_migrations. An
// advisory lock keeps two backends starting on one database from applying the same file twice.
// The first failure stops everything after it and names the file and PostgreSQL's message.
// Answers the names applied.
result<std::vector<std::string>> apply_migrations(connection& conn, const std::string& folder);

}  // namespace fernholt::db
