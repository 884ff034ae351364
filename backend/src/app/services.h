#pragma once

#include "config/settings.h"
#include "db/caller_batch.h"
#include "db/pool.h"
#include "security/tokens.h"

namespace fernholt::storage {
class store;
}

namespace fernholt::app {

// What every endpoint group is given when main wires the server.
struct services {
  const config::settings& settings;
  db::pool& database;
  db::caller_batches& batches;  // single statements of requests at hand, sent together
  const security::token_keys& keys;
  storage::store& storage;  // buckets and objects, under the caller's rights
};

}  // namespace fernholt::app
