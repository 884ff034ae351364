#pragma once

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "http/upgrade.h"
#include "realtime/bindings.h"
#include "realtime/frames.h"
#include "realtime/identity.h"

namespace fernholt::realtime {

class hub;

// One client socket: reads its messages (heartbeats, joins, leaves, token updates) and writes
// replies and events. Everything on the socket happens on its strand; the thread-safe entry
// points below post onto it.
class session : public std::enable_shared_from_this<session> {
 public:
  session(hub& owner, http::upgrade& offered, protocol version, identity socket_identity);
  ~session();
  session(const session&) = delete;
  session& operator=(const session&) = delete;

  void start();

  // Thread-safe.
  void send(frame message);
  // Ends one joined channel from the server's side (its token no longer holds): a system
  // message with the reason, then phx_close. Ignored when that join is already gone.
  void end_channel(std::string topic, std::string join_ref, std::string reason);
  // Closes the socket with "going away" after what is queued.
  void go_away();

 private:
  struct channel {
    std::string join_ref;
    std::optional<std::uint64_t> subscription;  // none while the join is being checked
  };

  void on_accepted(boost::beast::error_code failure);
  void read_next();
  void on_read(boost::beast::error_code failure);
  void handle(const frame& message);
  void on_join(const frame& message);
  void joined(const frame& message, std::vector<binding> bindings, identity who,
              std::optional<std::string> failure);
  void on_leave(const frame& message);
  void on_access_token(const frame& message, const channel& joined_channel);
  void drop_channel(const std::string& topic);
  void end_channel_now(const std::string& topic, const std::string& reason);
  void queue(const frame& message);
  void write_next();
  void close_after_queue(boost::beast::websocket::close_code code, std::string reason);

  hub& hub_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> socket_;
  boost::beast::http::request<boost::beast::http::string_body> handshake_;
  boost::beast::flat_buffer incoming_;
  const protocol version_;
  const identity socket_identity_;
  std::map<std::string, channel> channels_;
  std::deque<std::string> outgoing_;
  bool writing_ = false;
  std::optional<boost::beast::websocket::close_reason> closing_;
  bool close_sent_ = false;
};

}  // namespace fernholt::realtime
