#pragma once

// The server's insides; only server.cpp and connection.cpp include this (Beast is heavy).

#include <array>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "http/server.h"
#include "http/target.h"
#include "http/upgrade.h"

namespace fernholt::http {

namespace net = boost::asio;
namespace beast = boost::beast;

class connection;

// What the listener and every connection share. Members are destroyed in reverse order: the
// pool for lengthy handlers first (its queued tasks hold connections), then the event loops
// (which own the sockets), and the registry last, since a connection leaves it when destroyed.
struct server_core {
  server_core(const server_options& chosen, server_handlers calls, upgrade_routes switches);

  std::string next_request_id();
  void request_started();
  void request_finished();
  void enter(const std::shared_ptr<connection>& opened);
  void leave(const connection* closed);
  // Asks every open connection to close unless a request of it is being answered.
  void close_idle_connections();
  // Waits until no request is in flight, for at most `grace`; true when none is.
  bool wait_drained(std::chrono::milliseconds grace);

  const server_options options;
  const server_handlers handlers;
  const upgrade_routes upgrades;
  std::atomic<bool> stopping{false};

  std::mutex mutex;
  std::condition_variable drained;
  std::size_t in_flight = 0;
  std::unordered_map<const connection*, std::weak_ptr<connection>> open;
  const std::string id_prefix;
  std::atomic<std::uint64_t> requests_seen{0};

  // One loop per thread; a connection stays on the loop that accepted it.
  std::vector<std::unique_ptr<net::io_context>> loops;
  std::size_t next_loop = 0;  // used by the acceptor only
  net::thread_pool workers;
};

// One client connection: reads requests one after another, answers each (on its own thread, or
// through the pool when the request is lengthy) and writes the reply, until the client or the
// server ends the connection.
class connection : public std::enable_shared_from_this<connection> {
 public:
  connection(server_core& core, net::ip::tcp::socket socket);
  ~connection();
  connection(const connection&) = delete;
  connection& operator=(const connection&) = delete;

  void start();
  void close_if_idle();

 private:
  // `upgraded`: the stream went to an upgrade route (a moved-from stream stays valid, closed).
  enum class phase { reading, answering, closing, upgraded };

  void read_head();
  void on_head(beast::error_code failure);
  void read_body();
  void on_body(beast::error_code failure);
  void dispatch();
  void note_request(const beast::http::request<beast::http::string_body>& message);
  request request_of(beast::http::request<beast::http::string_body>& message,
                     target_parts parts) const;
  void offer_upgrade(const upgrade_route& route, target_parts parts);
  // Writes the reply, or waits for it when the handler hands it over later.
  void answer_with(response answer);
  void write(response answer);
  void on_written(beast::error_code failure, bool keep_alive);
  void refuse(beast::error_code failure);
  void refuse_with(unsigned status, std::string_view message);
  void drain();
  void drain_more();
  void close();

  server_core& core_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<beast::http::request_parser<beast::http::string_body>> parser_;
  std::optional<beast::http::response<beast::http::empty_body>> interim_;
  std::optional<beast::http::response<beast::http::string_body>> reply_;
  std::array<char, 16 * 1024> drained_{};
  std::string remote_address_;
  phase phase_ = phase::reading;

  // The request being answered, for its log line.
  std::string request_id_;
  std::string method_;
  std::string target_;
  unsigned version_ = 11;
  bool keep_alive_ = false;
  bool head_only_ = false;
  bool counted_ = false;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace fernholt::http
