#include "storage/routes.h"

#include "storage/handlers.h"

namespace fernholt::storage {

void add_routes(http::router& routes, app::services& shared) {
  const auto bind = [&shared](http::response (*handle)(http::request&, app::services&)) {
    return [&shared, handle](http::request& incoming) { return handle(incoming, shared); };
  };
  routes.add("GET", "/storage/v1/bucket", bind(handle_buckets));
  routes.add("GET", "/storage/v1/bucket/:id", bind(handle_buckets));
  // The named forms come before "/object/:bucket/*", which would otherwise take them.
  routes.add("POST", "/storage/v1/object/list/:bucket", bind(handle_list));
  routes.add("POST", "/storage/v1/object/sign/:bucket/*", bind(handle_sign));
  routes.add("GET", "/storage/v1/object/sign/:bucket/*", bind(handle_signed_download));
  routes.add("GET", "/storage/v1/object/public/:bucket/*", bind(handle_public_download));
  routes.add("GET", "/storage/v1/object/authenticated/:bucket/*", bind(handle_download));
  routes.add("GET", "/storage/v1/object/info/:bucket/*", bind(handle_info));
  routes.add("DELETE", "/storage/v1/object/:bucket", bind(handle_remove));
  routes.add("POST", "/storage/v1/object/:bucket/*", bind(handle_upload));
  routes.add("PUT", "/storage/v1/object/:bucket/*", bind(handle_upload));
  routes.add("GET", "/storage/v1/object/:bucket/*", bind(handle_download));
}

}  // namespace fernholt::storage
