#include "functions/routes.h"

#include <memory>

#include "functions/catalogue.h"
#include "functions/host.h"

namespace fernholt::functions {

void add_routes(http::router& routes, app::services& shared) {
  auto hosting = std::make_shared<const host>(
      hosted_functions(),
      function_context{shared.settings, shared.database, shared.keys.secret, shared.storage},
      shared.keys);
  routes.add("POST", "/functions/v1/:name",
             [hosting](http::request& incoming) { return hosting->invoke(incoming); });
}

}  // namespace fernholt::functions
