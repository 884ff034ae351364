#pragma once

#include <functional>

#include "db/claims.h"
#include "db/pool.h"
#include "storage/store.h"

namespace fernholt::storage {

// The refusal for a failed statement: row rules → 403, an existing object → 409, a missing
// bucket → 404, a lost database → 503; anything else is logged and answered as a bare 500.
storage_error database_refusal(const db::db_error& failure);

// A failure of the backend itself (disk, programming): logged, answered as a bare 500.
storage_error internal_failure(std::string_view what);

// Runs `work` in one transaction as `who` on a pooled connection; rolls back when it refuses.
storage_result<nothing> as_caller(
    db::pool& database, const db::caller& who,
    const std::function<storage_result<nothing>(db::connection&)>& work);

}  // namespace fernholt::storage
