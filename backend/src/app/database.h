#pragma once

#include <memory>
#include <string>

#include "common/result.h"
#include "config/settings.h"
#include "db/cluster.h"
#include "db/pool.h"

namespace fernholt::app {

// The PostgreSQL the backend works on: its own cluster in the data directory, or the server the
// settings name; migrated, with the pool of connections the requests share.
struct database {
  std::unique_ptr<db::cluster> cluster;  // only when the backend keeps its own
  std::string conninfo;
  std::unique_ptr<db::pool> pool;
};

// Starts the own cluster when the settings name no server, applies the migrations that are new
// and opens the pool. Errors say what failed, for the log.
result<database> open_database(const config::settings& settings);

}  // namespace fernholt::app
