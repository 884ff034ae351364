#pragma once

#include <string_view>

#include "http/cors.h"
#include "http/message.h"
#include "http/router.h"

namespace fernholt::http {

// What happens to every request between the connection and the routes: CORS preflights are
// answered here, a handler that throws becomes a generic 500 (its text goes to the log), the
// reply gets its CORS headers and the request id, and a reply whose headers could split the
// response (CR, LF or NUL in a value, a malformed name) is replaced by a 500.
class pipeline {
 public:
  pipeline(const router& routes, cors_policy cors);

  // The request carries the id in its X-Request-Id header (a client's own value is replaced), so
  // handlers can name it in their log lines. A reply that comes later is finished when it comes.
  [[nodiscard]] response handle(request& incoming, std::string_view request_id) const;
  // Adds the CORS headers to a reply the server made without the routes.
  void finish_refusal(const request& incoming, response& answer) const;
  // Whether the request's route marks it lengthy.
  [[nodiscard]] bool lengthy(const request& incoming) const;

 private:
  void finish(const request& incoming, std::string_view request_id, response& answer) const;

  const router& routes_;
  cors_policy cors_;
};

// Whether a header can be written as it stands.
bool safe_header(std::string_view name, std::string_view value);

}  // namespace fernholt::http
