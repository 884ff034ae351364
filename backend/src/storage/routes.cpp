#include "storage/routes.h"

#include "storage/handlers.h"

namespace fernholt::storage {

void add_routes(http::router& routes, app::services& shared) {
  const auto bind = [&shared](http::response (*handle)(http::request&, app::services&)) {
    return [&shared, handle](http::request& incoming) { return handle(incoming, shared); };
  };
  // Reading, writing and removing object files may take a while for large ones.
  const http::lengthy_when files = http::always_lengthy;
  routes.add("GET", "/storage/v1/bucket", bind(handle_buckets));
  routes.add("GET", "/storage/v1/bucket/:id", bind(handle_buckets));
  // The named forms come before "/object/:bucket/*", which would otherwise take them.
  routes.add("POST", "/storage/v1/object/list/:bucket", bind(handle_list));
  routes.add("POST", "/storage/v1/object/sign/:bucket/*", bind(handle_sign));
  routes.add("GET", "/storage/v1/object/sign/:bucket/*", bind(handle_signed_download), files);
  routes.add("GET", "/storage/v1/object/public/:bucket/*", bind(handle_public_download), files);
  routes.add("GET", "/storage/v1/object/authenticated/:bucket/*", bind(handle_download), files);
  routes.add("GET", "/storage/v1/object/info/:bucket/*", bind(handle_info));
  routes.add("DELETE", "/storage/v1/object/:bucket", bind(handle_remove), files);
  routes.add("POST", "/storage/v1/object/:bucket/*", bind(handle_upload), files);
  routes.add("PUT", "/storage/v1/object/:bucket/*", bind(handle_upload), files);
  routes.add("GET", "/storage/v1/object/:bucket/*", bind(handle_download), files);
}

}  // namespace fernholt::storage
