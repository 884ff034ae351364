/*
 * Registers one POST route that hands every /functions/v1/:name request to a single host built
 * from the catalogue.
 */
#include "functions/routes.h"

#include <memory>

#include "functions/catalogue.h"
#include "functions/host.h"

namespace fernholt::functions {

void add_routes(http::router& routes, const function_context& context,
                const security::token_keys& keys) {
  // The handler captures this pointer, so the host lives as long as the route does.
  auto hosting = std::make_shared<const host>(hosted_functions(), context, keys);
  // Functions check passwords, pack archives and move pictures.
  routes.add(
      "POST", "/functions/v1/:name",
      [hosting](http::request& incoming) { return hosting->invoke(incoming); },
      http::always_lengthy);
}

}  // namespace fernholt::functions
