#pragma once

#include "db/pool.h"
#include "http/message.h"
#include "security/tokens.h"
#include "storage/store.h"

namespace fernholt::storage {

// What the storage handlers use, handed over when the routes are added.
struct services {
  db::pool& database;
  const security::token_keys& keys;
  store& storage;  // buckets and objects, under the caller's rights
};

// One handler per kind of storage request; the route supplies ":bucket" and "*" (the path).
http::response handle_upload(http::request& incoming, const services& shared);
http::response handle_download(http::request& incoming, const services& shared);
http::response handle_info(http::request& incoming, const services& shared);
http::response handle_remove(http::request& incoming, const services& shared);
http::response handle_list(http::request& incoming, const services& shared);
http::response handle_sign(http::request& incoming, const services& shared);
http::response handle_signed_download(http::request& incoming, const services& shared);
http::response handle_public_download(http::request& incoming, const services& shared);
http::response handle_buckets(http::request& incoming, const services& shared);

}  // namespace fernholt::storage
