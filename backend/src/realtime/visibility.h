#pragma once

#include <vector>

#include "db/claims.h"
#include "db/connection.h"
#include "realtime/change.h"

namespace fernholt::realtime {

// Which of the callers may read the changed row under the table's row rules, in one round trip
// for all of them: the database function realtime.visible_subscribers takes on each caller in
// turn (role and claims) and reads the row by its key as that caller. A deleted row can no
// longer be read, so its old values are held against the table's read rules instead. The
// answer has one flag per caller.
db::db_result<std::vector<bool>> visible_to(db::connection& conn, const change& changed,
                                            const std::vector<db::caller>& callers);

}  // namespace fernholt::realtime
