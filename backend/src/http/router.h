#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "http/message.h"

namespace fernholt::http {

// A handler may block on the database. It returns the whole response; an exception escaping it
// becomes a 500 with a generic body (the text goes to the log, never to the client).
using handler = std::function<response(request&)>;

// Which requests of a route may take long (the server runs those apart; see server.h). Routes
// without one are quick.
using lengthy_when = std::function<bool(const request&)>;
inline bool always_lengthy(const request&) { return true; }

// Routes by method and path pattern. Patterns are literal segments, ":name" for one segment and a
// final "*" for the rest of the path (possibly empty), e.g. "/rest/v1/rpc/:name",
// "/storage/v1/object/:bucket/*". The first matching route wins; a path that matches a pattern
// under another method gets 405, no pattern at all 404. A GET route also takes HEAD (the handler
// sees the method; the server sends no body).
class router {
 public:
  void add(std::string method, std::string pattern, handler run, lengthy_when lengthy = {});
  [[nodiscard]] response dispatch(request& incoming) const;
  // Whether the route that takes the request marks it lengthy.
  [[nodiscard]] bool lengthy(const request& incoming) const;

 private:
  struct route {
    std::string method;
    std::vector<std::string> segments;
    handler run;
    lengthy_when lengthy;
  };
  // The route that takes the request (its captured values in `params`), or nullptr; `path_known`
  // tells whether some route has the path under another method.
  const route* find(const request& incoming,
                    std::map<std::string, std::string, std::less<>>& params,
                    bool& path_known) const;
  std::vector<route> routes_;
};

}  // namespace fernholt::http
