#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fernholt::http {

// Header names compare without regard to case, as HTTP says.
struct header_name_less {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};
using header_map = std::multimap<std::string, std::string, header_name_less>;

struct request {
  std::string method;  // "GET", "POST", ...
  std::string path;    // percent-decoded path without the query, e.g. "/rest/v1/care_logs"
  // The query in its original order, names and values percent-decoded ("+" is not a blank).
  std::vector<std::pair<std::string, std::string>> query;
  std::string raw_query;  // the undecoded text after "?", for forms that need it verbatim
  header_map headers;
  std::string body;
  std::string remote_address;  // the peer's IP address as text
  // Values captured by the route pattern (":name" segments, and "*" for the rest of the path).
  std::map<std::string, std::string, std::less<>> params;

  [[nodiscard]] std::optional<std::string_view> header(std::string_view name) const;
  // The first value of a query parameter.
  [[nodiscard]] std::optional<std::string_view> query_value(std::string_view name) const;
  [[nodiscard]] std::string_view param(std::string_view name) const;
};

class later_reply;

struct response {
  unsigned status = 200;
  header_map headers;
  std::string body;
  // Set when the reply is not ready yet: the handler hands it over through this, later, on the
  // thread that ran the handler; the rest of this response means nothing then.
  std::shared_ptr<later_reply> later;

  static response json(unsigned status, const nlohmann::json& body);
  static response text(unsigned status, std::string body, std::string_view content_type);
  static response redirect(std::string_view location, unsigned status = 303);
  static response empty(unsigned status);
  static response pending(std::shared_ptr<later_reply> later);
};

// A reply that comes after its handler returned, delivered exactly once.
class later_reply {
 public:
  void deliver(response answer);
  // Delivers what `make` answers. It runs outside any handler, where nothing else would turn an
  // exception into a reply, and the connection needs one either way: an exception becomes a
  // generic 500 (its text goes to the log).
  void deliver_made(const std::function<response()>& make);
  // Where the reply goes; called at once when it has come already.
  void then(std::function<void(response)> receive);

 private:
  std::optional<response> ready_;
  std::function<void(response)> receive_;
};

}  // namespace fernholt::http
