#include "storage/routes.h"

#include <memory>

#include "storage/handlers.h"

namespace fernholt::storage {

void add_routes(http::router& routes, db::pool& database, const security::token_keys& keys,
                store& files) {
  // A single shared_ptr is copied into every route closure, so the services struct lives as long
  // as any route does. The database, keys and store it refers to must outlive the router.
  const auto shared = std::make_shared<const services>(services{database, keys, files});
  // This adapts a two-argument handler into the one-argument callable the router takes, capturing
  // the pointer and the shared services by value.
  const auto bind = [shared](http::response (*handle)(http::request&, const services&)) {
    return [shared, handle](http::request& incoming) { return handle(incoming, *shared); };
  };
  // Reading, writing and removing object files may take a while for large ones.
  const http::lengthy_when lengthy = http::always_lengthy;
  routes.add("GET", "/storage/v1/bucket", bind(handle_buckets));
  routes.add("GET", "/storage/v1/bucket/:id", bind(handle_buckets));
  // The named forms come before "/object/:bucket/*", which would otherwise take them.
  routes.add("POST", "/storage/v1/object/list/:bucket", bind(handle_list));
  routes.add("POST", "/storage/v1/object/sign/:bucket/*", bind(handle_sign));
  routes.add("GET", "/storage/v1/object/sign/:bucket/*", bind(handle_signed_download), lengthy);
  routes.add("GET", "/storage/v1/object/public/:bucket/*", bind(handle_public_download), lengthy);
  routes.add("GET", "/storage/v1/object/authenticated/:bucket/*", bind(handle_download), lengthy);
  routes.add("GET", "/storage/v1/object/info/:bucket/*", bind(handle_info));
  routes.add("DELETE", "/storage/v1/object/:bucket", bind(handle_remove), lengthy);
  routes.add("POST", "/storage/v1/object/:bucket/*", bind(handle_upload), lengthy);
  // POST and PUT both go to handle_upload.
  routes.add("PUT", "/storage/v1/object/:bucket/*", bind(handle_upload), lengthy);
  routes.add("GET", "/storage/v1/object/:bucket/*", bind(handle_download), lengthy);
}

}  // namespace fernholt::storage
