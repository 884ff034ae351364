#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace fernholt::release::fixtures {

// One accepted connection, as a test's script sees it. The script has full control over the
// bytes on the wire, so it can send headers and then fall silent, or never answer at all.
class http_peer {
 public:
  http_peer(int socket, int stop_event) : socket_(socket), stop_event_(stop_event) {}

  // Sends all bytes; false once the client has gone.
  bool send(std::string_view bytes);
  // Waits `period`, or less when the server stops; false when it stops.
  bool pause(std::chrono::milliseconds period);
  // Waits until the server stops, holding the connection open without a word.
  void stall();

 private:
  int socket_;
  int stop_event_;
};

// An HTTP server on 127.0.0.1 and an ephemeral port that reads each request's head and hands
// the connection to `script`, one thread per connection. Stopping (the destructor) wakes every
// paused or stalled script.
class local_http_server {
 public:
  using script = std::function<void(http_peer&)>;

  explicit local_http_server(script respond);
  ~local_http_server();
  local_http_server(const local_http_server&) = delete;
  local_http_server& operator=(const local_http_server&) = delete;

  [[nodiscard]] std::string url() const;
  // The heads of the requests received so far, each up to its blank line.
  [[nodiscard]] std::vector<std::string> requests() const;

 private:
  void accept_connections();
  void serve(int socket);

  script respond_;
  int listener_;
  int stop_event_;
  std::uint16_t port_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

// A full response with a Content-Length matching `body`.
std::string http_response(int status, std::string_view body, std::string_view extra_headers = "");

}  // namespace fernholt::release::fixtures
