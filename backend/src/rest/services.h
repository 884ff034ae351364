#pragma once

#include "db/caller_batch.h"
#include "db/pool.h"
#include "security/tokens.h"

namespace fernholt::rest {

// What the table and procedure handlers use, handed over when the routes are added.
struct services {
  db::pool& database;
  db::caller_batches& batches;  // single statements of requests at hand, sent together
  const security::token_keys& keys;
  bool tx_end_override = false;  // a request may ask for its transaction to roll back
};

}  // namespace fernholt::rest
