#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "http/message.h"

namespace fernholt::http {

// A handler runs on a worker thread and may block on the database. It returns the whole
// response; an exception escaping it becomes a 500 with a generic body (the text goes to the log,
// never to the client).
using handler = std::function<response(request&)>;

// Routes by method and path pattern. Patterns are literal segments, ":name" for one segment and a
// final "*" for the rest of the path (possibly empty), e.g. "/rest/v1/rpc/:name",
// "/storage/v1/object/:bucket/*". The first matching route wins; a path that matches a pattern
// under another method gets 405, no pattern at all 404. A GET route also takes HEAD (the handler
// sees the method; the server sends no body).
class router {
 public:
  void add(std::string method, std::string pattern, handler run);
  [[nodiscard]] response dispatch(request& incoming) const;

 private:
  struct route {
    std::string method;
    std::vector<std::string> segments;
    handler run;
  };
  std::vector<route> routes_;
};

}  // namespace fernholt::http
