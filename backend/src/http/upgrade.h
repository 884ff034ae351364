#pragma once

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "http/message.h"

namespace fernholt::http {

// A request that asks to switch the connection to another protocol (WebSocket), handed over
// together with the connection once its owner accepted it. The connection's executor stays the
// stream's, so the new owner's handlers never run at the same time on it.
struct upgrade {
  request head;  // as route handlers see a request
  boost::beast::http::request<boost::beast::http::string_body> message;
  boost::beast::tcp_stream stream;
  boost::beast::flat_buffer buffer;  // bytes that already arrived after the request
};

// The owner of upgrades at one path. `admit` runs first, on the connection's I/O thread (keep it
// short: no database): a response refuses the switch and is sent as an ordinary reply. Otherwise
// `take` receives the connection and owns it from then on.
struct upgrade_route {
  std::function<std::optional<response>(const request&)> admit;
  std::function<void(std::unique_ptr<upgrade>)> take;
};
using upgrade_routes = std::map<std::string, upgrade_route, std::less<>>;

}  // namespace fernholt::http
