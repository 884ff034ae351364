/*
 * Serves HTTP on a loopback port for tests, one thread per connection, each running the test's
 * script once the request head has been read. An eventfd acts as the stop signal: every blocking
 * wait polls it together with its socket, and once the destructor writes to it, the acceptor, each
 * connection and each paused or stalled script return, after which all threads are joined. Request
 * heads are kept under a mutex for requests().
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

namespace fernholt::release::fixtures {
namespace {

// Waits until `socket` is readable or the server stops; true only for the former.
bool readable_before_stop(int socket, int stop_event) {
  // The stop event is checked first: once it is set the answer is false even if the socket is
  // readable, and poll has no timeout, so only stop or input ends the wait. A hang-up counts as
  // readable so the next read sees the closed connection.
  std::array<pollfd, 2> watched{{{stop_event, POLLIN, 0}, {socket, POLLIN, 0}}};
  if (poll(watched.data(), watched.size(), -1) <= 0) {
    return false;
  }
  return (watched[0].revents & POLLIN) == 0 && (watched[1].revents & (POLLIN | POLLHUP)) != 0;
}

}  // namespace

bool http_peer::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a send to a closed client into an error return instead of a signal; short
    // sends are resumed from the first unsent byte.
    const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool http_peer::pause(std::chrono::milliseconds period) {
  pollfd watched{stop_event_, POLLIN, 0};
  // poll returns 0 only when the full period passed with no stop; the eventfd is never read back,
  // so after stopping every pause ends at once.
  return poll(&watched, 1, static_cast<int>(period.count())) == 0;
}

void http_peer::stall() {
  pollfd watched{stop_event_, POLLIN, 0};
  poll(&watched, 1, -1);
}

// Binding to port 0 lets the system choose a free port, which getsockname then reads back into
// address.
local_http_server::local_http_server(script respond)
    : respond_(std::move(respond)),
      listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)),
      stop_event_(eventfd(0, EFD_CLOEXEC)),
      port_(0) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || stop_event_ < 0 ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("local_http_server: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // The acceptor is started last, once the socket is listening, so a failure above throws before
  // any thread exists.
  acceptor_ = std::thread([this] { accept_connections(); });
}

local_http_server::~local_http_server() {
  // The written count wakes every poll on the stop event at once; the (void)! form discards
  // write's result.
  const std::uint64_t one = 1;
  (void)!write(stop_event_, &one, sizeof one);
  // The acceptor is joined first so connections_ stops growing before the connection threads are
  // joined.
  acceptor_.join();
  for (auto& connection : connections_) {
    connection.join();
  }
  close(listener_);
  close(stop_event_);
}

std::string local_http_server::url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/desktop/releases.json";
}

std::vector<std::string> local_http_server::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void local_http_server::accept_connections() {
  while (readable_before_stop(listener_, stop_event_)) {
    const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket >= 0) {
      const std::lock_guard lock(mutex_);
      // Each connection gets its own thread, so a script that pauses or stalls does not hold up
      // the others.
      connections_.emplace_back([this, socket] { serve(socket); });
    }
  }
}

void local_http_server::serve(int socket) {
  std::string head;
  std::array<char, 4096> buffer{};
  // Reads until the blank line that ends the head, joining a head split over several reads; any
  // body is left unread.
  while (head.find("\r\n\r\n") == std::string::npos && readable_before_stop(socket, stop_event_)) {
    const ssize_t received = recv(socket, buffer.data(), buffer.size(), 0);
    if (received <= 0) {
      break;
    }
    head.append(buffer.data(), static_cast<std::size_t>(received));
  }
  // When the client closes or the server stops before the head is complete, no script runs and
  // nothing is recorded.
  if (head.find("\r\n\r\n") != std::string::npos) {
    {
      const std::lock_guard lock(mutex_);
      requests_.push_back(head);
    }
    http_peer peer(socket, stop_event_);
    respond_(peer);
  }
  close(socket);
}

// For example, http_response(404, "") gives "HTTP/1.1 404 Answer", "Content-Length: 0" and
// "Connection: close", each ended by CRLF, then the blank line; extra_headers must end each of its
// own lines with CRLF.
std::string http_response(int status, std::string_view body, std::string_view extra_headers) {
  std::string response = "HTTP/1.1 " + std::to_string(status) + " Answer\r\n";
  response += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  response += "Connection: close\r\n";
  response += extra_headers;
  response += "\r\n";
  response += body;
  return response;
}

}  // namespace fernholt::release::fixtures
