/*
 * Registers GET /health, which borrows a pool connection and runs SELECT 1. Failing to get a
 * connection and a failed query are both logged with the request id and answered 503.
 */
#include "app/health.h"

#include "http/log.h"

namespace fernholt::app {

void add_health_route(http::router& routes, db::pool& database) {
  routes.add("GET", "/health", [&database](http::request& incoming) {
    db::db_result<db::lease> conn = database.acquire();
    std::string cause;
    if (conn) {
      const db::db_result<db::rows> answered = conn.value()->exec("SELECT 1");
      if (answered) {
        return http::response::json(200, {{"status", "ok"}});
      }
      cause = answered.failure().message;
    } else {
      cause = conn.failure().message;
    }
    // value_or("") gives a request without an X-Request-Id an empty prefix in the log.
    http::log_line(std::string(incoming.header("X-Request-Id").value_or("")) +
                   " health: the database does not answer: " + cause);
    return http::response::json(503, {{"status", "unavailable"}});
  });
}

}  // namespace fernholt::app
