#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "db/claims.h"
#include "db/pool.h"
#include "storage/store.h"

namespace fernholt::storage {

// One level of a bucket as the client's list call asks for it: the body {prefix, limit, offset,
// sortBy: {column, order}, search}. Objects directly inside the folder come with their id and
// metadata, deeper folders once each with a null id; names are relative to the folder. Only
// what the caller may read is listed.
storage_result<nlohmann::json> list_folder(db::pool& database, const db::caller& who,
                                           const std::string& bucket, const nlohmann::json& body);

}  // namespace fernholt::storage
