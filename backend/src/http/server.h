#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/result.h"
#include "http/message.h"
#include "http/upgrade.h"

namespace fernholt::http {

struct server_options {
  std::string address = "127.0.0.1";
  unsigned short port = 0;  // 0: any free port
  // Threads that each serve their share of the connections, and twice as many (at least 4) for
  // lengthy handlers, which mostly wait (on password hashing, files, mail).
  std::size_t worker_threads = 16;
  std::size_t max_header_bytes = 16 * 1024;
  std::size_t max_body_bytes = 25 * 1024 * 1024;
  std::chrono::seconds idle_timeout{60};       // a kept-alive connection waiting for a request
  std::chrono::seconds transfer_timeout{120};  // reading one request, writing one reply
};

// Answers one request; the id names the request in the log.
using request_handler = std::function<response(request&, std::string_view request_id)>;

// True for a request whose handler may run long: hashing a password, packing an archive,
// moving a large file.
using lengthy_test = std::function<bool(const request&)>;

// What the server calls.
struct server_handlers {
  request_handler respond;
  lengthy_test lengthy;  // unset: every request is quick
  // Completes a reply the server makes itself, refusing a request too large or malformed to
  // reach `respond`, the way every other reply is completed (CORS headers, say). The request
  // carries as much of its method, path and headers as was read.
  std::function<void(const request&, response&)> finish_refusal;
};

// HTTP/1.1 with keep-alive. Each of a few threads serves its share of the connections: it reads
// a request, runs its handler and writes the reply itself, since handing every request to
// another thread and back costs more than most handlers, which wait on a few database round trips
// at most. Requests that `lengthy` picks run on a separate pool instead, so they do not hold up
// the other connections of their thread. A request head over the limit gets 431, a body over the
// limit 413, each followed by closing the connection. Every request leaves one access-log line.
class server {
 public:
  // Listens and serves until stop(). Fails when the address cannot be bound. A WebSocket upgrade
  // request to a path in `upgrades` goes to that route instead of the handler.
  static result<std::unique_ptr<server>> start(const server_options& options,
                                               server_handlers handlers,
                                               upgrade_routes upgrades = {});
  ~server();
  server(const server&) = delete;
  server& operator=(const server&) = delete;

  [[nodiscard]] unsigned short port() const;

  // Stops accepting, closes connections that wait for a request, lets requests in flight finish
  // for up to `grace`, then stops the connection threads. False when some handler was still
  // running; threads inside a handler are then joined only when the server is destroyed.
  bool stop(std::chrono::milliseconds grace);

  struct state;

 private:
  explicit server(std::unique_ptr<state> running);
  std::unique_ptr<state> state_;
};

}  // namespace fernholt::http
