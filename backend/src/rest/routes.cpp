#include "rest/routes.h"

#include <chrono>
#include <memory>

#include "rest/call_handler.h"
#include "rest/catalogue_cache.h"
#include "rest/catalogue_loader.h"
#include "rest/services.h"
#include "rest/table_handler.h"

namespace fernholt::rest {

void add_routes(http::router& routes, db::pool& database, db::caller_batches& batches,
                const security::token_keys& keys, bool tx_end_override) {
  using std::chrono::milliseconds;
  const auto shared =
      std::make_shared<const services>(services{database, batches, keys, tx_end_override});
  // Long enough that requests rarely pay for a load; short enough that a changed function or
  // column type is seen soon even when no request names something unknown.
  auto cache = std::make_shared<catalogue_cache>([&database] { return load_catalogue(database); },
                                                 milliseconds(30'000), milliseconds(250));
  const http::handler calls = [shared, cache](http::request& incoming) {
    return handle_call(incoming, *shared, *cache);
  };
  const http::handler tables = [shared, cache](http::request& incoming) {
    return handle_table(incoming, *shared, *cache);
  };
  routes.add("GET", "/rest/v1/rpc/:name", calls);
  routes.add("POST", "/rest/v1/rpc/:name", calls);
  for (const char* method : {"GET", "POST", "PATCH", "DELETE"}) {
    routes.add(method, "/rest/v1/:table", tables);
  }
}

}  // namespace fernholt::rest
