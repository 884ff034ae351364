#pragma once

#include "db/pool.h"
#include "rest/catalogue.h"

namespace fernholt::rest {

// Reads the tables, views, columns, keys and functions of the schema "public" from pg_catalog in
// one statement, on a connection of `database` leased for that alone. Runs as the backend's own
// login role, outside any request's transaction.
db::db_result<catalogue> load_catalogue(db::pool& database);

}  // namespace fernholt::rest
