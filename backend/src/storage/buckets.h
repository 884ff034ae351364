#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "db/claims.h"
#include "db/pool.h"
#include "storage/store.h"

namespace fernholt::storage {

// The buckets the caller may see, as the client's Bucket objects: all of them when `id` is
// none, else the one bucket (404 when it does not exist).
storage_result<nlohmann::json> read_buckets(db::pool& database, const db::caller& who,
                                            const std::optional<std::string>& id);

}  // namespace fernholt::storage
