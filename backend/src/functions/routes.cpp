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
  // Functions check passwords, pack archives and move pictures.
  routes.add(
      "POST", "/functions/v1/:name",
      [hosting](http::request& incoming) { return hosting->invoke(incoming); },
      http::always_lengthy);
}

}  // namespace fernholt::functions
