/*
 * Runs one WebSocket client. start accepts the upgraded handshake, and a read loop then decodes
 * each text message and dispatches heartbeats, joins, leaves and token updates. Replies and events
 * go through a bounded outgoing queue that is written one frame at a time, and a pending close
 * frame is sent only after that queue drains. A join is recorded without a subscription while the
 * hub checks its bindings, and it completes later on the socket's executor, where join_ref
 * comparisons drop stale completions. Every async handler holds a shared_ptr, so the session lives
 * until its last operation finishes.
 */
#include "realtime/session.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/error.hpp>

#include "http/log.h"
#include "realtime/hub.h"

namespace fernholt::realtime {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using nlohmann::json;

// A client that stops reading while events pile up is cut off rather than kept in memory.
constexpr std::size_t max_queued_messages = 1000;
// A larger incoming message fails the read; that error is logged and ends the read loop.
constexpr std::size_t max_message_bytes = 1024 * 1024;
// Bounds both the opening and the closing WebSocket handshake; idle sockets are bounded separately
// by the hub's idle timeout.
constexpr std::chrono::seconds handshake_time{30};

// "realtime:desktop-notifications:<id>" → "desktop-notifications:<id>", as system messages name
// the channel.
std::string channel_name(const std::string& topic) {
  constexpr std::string_view prefix = "realtime:";
  return topic.starts_with(prefix) ? topic.substr(prefix.size()) : topic;
}

// Builds a "system" event with no ref of its own, tied to a join only by its join_ref.
frame system_message(const std::string& topic, const std::optional<std::string>& join_ref,
                     std::string_view status, std::string_view extension, std::string_view text) {
  return frame{join_ref,
               std::nullopt,
               topic,
               "system",
               {{"status", status},
                {"extension", extension},
                {"message", text},
                {"channel", channel_name(topic)}}};
}

// Errors that mean the socket ended in an ordinary way; callers skip logging these and log any
// other error.
bool quiet_end(const beast::error_code& failure) {
  return failure == websocket::error::closed || failure == net::error::eof ||
         failure == net::error::operation_aborted || failure == net::error::connection_reset ||
         failure == beast::error::timeout || failure == net::error::broken_pipe;
}

}  // namespace

session::session(hub& owner, http::upgrade& offered, protocol version, identity socket_identity)
    : hub_(owner),
      socket_(std::move(offered.stream)),
      handshake_(std::move(offered.message)),
      version_(version),
      socket_identity_(std::move(socket_identity)) {}

// Runs when the last shared_ptr is released, so only after every async handler that captured one
// has run; it unsubscribes each channel still holding a subscription and then passes this to
// hub_.forget.
session::~session() {
  for (const auto& [topic, joined] : channels_) {
    if (joined.subscription) hub_.unsubscribe(*joined.subscription);
  }
  hub_.forget(this);
}

void session::start() {
  // The HTTP connection's deadline must not cut the socket; the WebSocket timeouts take over.
  beast::get_lowest_layer(socket_).expires_never();
  // The false turns off server pings, so a socket is closed after the hub's idle timeout unless
  // client traffic, such as heartbeats, keeps arriving.
  socket_.set_option(websocket::stream_base::timeout{handshake_time, hub_.idle_timeout(), false});
  socket_.read_message_max(max_message_bytes);
  // The client library offers "phoenix" as its subprotocol when it sends its token in the
  // handshake; a server that does not choose it would be refused by the client.
  const bool wants_phoenix = handshake_[beast::http::field::sec_websocket_protocol].find(
                                 "phoenix") != beast::string_view::npos;
  socket_.set_option(
      websocket::stream_base::decorator([wants_phoenix](websocket::response_type& answer) {
        answer.set(beast::http::field::server, "fernholt-backend");
        if (wants_phoenix) answer.set(beast::http::field::sec_websocket_protocol, "phoenix");
      }));
  // The captured shared_ptr keeps the session alive until the handshake completes; every later
  // async operation uses the same pattern.
  socket_.async_accept(handshake_, [self = shared_from_this()](beast::error_code failure) {
    self->on_accepted(failure);
  });
}

void session::on_accepted(beast::error_code failure) {
  if (failure) {
    if (!quiet_end(failure)) http::log_line("realtime: handshake failed: " + failure.message());
    return;
  }
  // Reading starts only after a successful handshake; a failed handshake schedules nothing
  // further.
  read_next();
}

void session::read_next() {
  socket_.async_read(incoming_,
                     [self = shared_from_this()](beast::error_code failure, std::size_t) {
                       self->on_read(failure);
                     });
}

void session::on_read(beast::error_code failure) {
  if (failure) {
    if (!quiet_end(failure)) http::log_line("realtime: socket ended: " + failure.message());
    return;
  }
  // Binary frames close the socket after pending writes; no new read is scheduled, so the read
  // loop ends here.
  if (!socket_.got_text()) {
    close_after_queue(websocket::close_code::bad_payload, "binary messages are not supported");
    return;
  }
  const std::string text = beast::buffers_to_string(incoming_.data());
  incoming_.consume(incoming_.size());
  result<frame> message = decode_frame(text, version_);
  if (!message) {
    // Nothing in a message that is not one says where a reply would go.
    close_after_queue(websocket::close_code::bad_payload, message.error_message());
    return;
  }
  handle(message.value());
  // Once a close is pending no further read is scheduled, so the session winds down after its
  // queued writes and close frame.
  if (!closing_) read_next();
}

void session::handle(const frame& message) {
  // The "phoenix" topic is socket-level: only heartbeat is accepted, and it is answered with an
  // empty ok reply.
  if (message.topic == "phoenix") {
    if (message.event == "heartbeat") {
      queue(reply_to(message, "ok", json::object()));
    } else {
      queue(reply_to(message, "error", {{"reason", "unknown phoenix event"}}));
    }
    return;
  }
  if (message.event == "phx_join") {
    on_join(message);
    return;
  }
  if (message.event == "phx_leave") {
    on_leave(message);
    return;
  }
  const auto joined = channels_.find(message.topic);
  // Other events need a channel whose join has completed; a join still being checked has no
  // subscription and counts as unmatched.
  if (joined == channels_.end() || !joined->second.subscription) {
    queue(reply_to(message, "error", {{"reason", "unmatched topic"}}));
    return;
  }
  if (message.event == "access_token") {
    on_access_token(message, joined->second);
    return;
  }
  queue(reply_to(message, "error",
                 {{"reason", "unsupported event \"" + message.event +
                                 "\"; this server delivers postgres_changes"}}));
}

void session::on_join(const frame& message) {
  // A second join of a topic replaces the first, as the client library leaves duplicates.
  drop_channel(message.topic);
  const auto refuse = [&](const std::string& reason) {
    queue(reply_to(message, "error", {{"reason", reason}}));
  };

  // The socket's identity applies unless the join carries a non-empty text access_token. A null or
  // empty token keeps it, and any other non-text value refuses the join.
  identity who = socket_identity_;
  if (const auto token = message.payload.find("access_token"); token != message.payload.end()) {
    if (token->is_string() && !token->get_ref<const std::string&>().empty()) {
      result<identity> named = identity_of(token->get<std::string>(), hub_.keys());
      if (!named) return refuse(named.error_message());
      who = std::move(named).value();
    } else if (!token->is_null()) {
      return refuse("access_token must be text");
    }
  }
  if (who.expired(std::chrono::system_clock::now())) return refuse("Token has expired");

  std::vector<binding> bindings;
  // A missing or null config is accepted and means no row bindings; the join then subscribes
  // without watching rows.
  const json& config = message.payload.contains("config") ? message.payload["config"] : json();
  if (!config.is_null() && !config.is_object()) return refuse("config must be an object");
  if (config.is_object() && config.contains("postgres_changes") &&
      !config["postgres_changes"].is_null()) {
    const json& entries = config["postgres_changes"];
    if (!entries.is_array()) return refuse("config.postgres_changes must be a list");
    for (const json& entry : entries) {
      // Each binding gets a fresh id from the hub, and one invalid entry refuses the whole join.
      result<binding> parsed = parse_binding(entry, hub_.next_binding_id());
      if (!parsed) return refuse(parsed.error_message());
      bindings.push_back(std::move(parsed).value());
    }
  }

  frame request = message;
  // When a client sends no join_ref, its ref stands in for one, so replies and later events can be
  // matched to this join.
  if (!request.join_ref) request.join_ref = request.ref;
  // Recording the channel with no subscription marks the join as pending; joined() later accepts
  // the result only if this join_ref still matches.
  channels_[request.topic] = channel{request.join_ref.value_or(""), std::nullopt};
  hub_.check_bindings(bindings, [self = shared_from_this(), request, bindings,
                                 who](std::optional<std::string> failure) mutable {
    // The hub's callback may run on another thread, so the result is posted to the socket's
    // executor before channels_ is touched.
    net::post(self->socket_.get_executor(),
              [self, request = std::move(request), bindings = std::move(bindings),
               who = std::move(who), failure = std::move(failure)]() mutable {
                self->joined(request, std::move(bindings), std::move(who), std::move(failure));
              });
  });
}

void session::joined(const frame& message, std::vector<binding> bindings, identity who,
                     std::optional<std::string> failure) {
  const auto pending = channels_.find(message.topic);
  // Left, joined again or closing while the tables were checked: this join is void.
  if (closing_ || pending == channels_.end() || pending->second.subscription ||
      pending->second.join_ref != message.join_ref.value_or("")) {
    return;
  }
  if (failure) {
    // A refused check removes the pending channel, so later messages on the topic count as
    // unmatched.
    channels_.erase(pending);
    queue(reply_to(message, "error", {{"reason", *failure}}));
    return;
  }
  json echoed = json::array();
  for (const binding& each : bindings) echoed.push_back(each.echo);
  const bool watches_rows = !bindings.empty();
  // The stored subscription id marks the channel as joined; send() and handle() act only on
  // channels that have one.
  pending->second.subscription =
      hub_.subscribe(weak_from_this(), message.topic, pending->second.join_ref, std::move(who),
                     std::move(bindings));
  queue(reply_to(message, "ok", {{"postgres_changes", std::move(echoed)}}));
  // Only a join that asked for postgres_changes gets this system message; a join without bindings
  // gets just the ok reply.
  if (watches_rows) {
    queue(system_message(message.topic, message.join_ref, "ok", "postgres_changes",
                         "Subscribed to PostgreSQL"));
  }
}

void session::on_leave(const frame& message) {
  drop_channel(message.topic);
  queue(reply_to(message, "ok", json::object()));
}

void session::on_access_token(const frame& message, const channel& joined_channel) {
  const auto token = message.payload.find("access_token");
  // Signing out sends no token: the channel falls back to the socket's own key.
  if (token == message.payload.end() || token->is_null() ||
      (token->is_string() && token->get_ref<const std::string&>().empty())) {
    hub_.reidentify(*joined_channel.subscription, socket_identity_);
    queue(reply_to(message, "ok", json::object()));
    return;
  }
  result<identity> named = token->is_string()
                               ? identity_of(token->get<std::string>(), hub_.keys())
                               : result<identity>(error{"access_token must be text"});
  // A token that is not text, cannot be read or has expired ends the channel from the server's
  // side, with a system error and phx_close, rather than an error reply. A readable but expired
  // token reports "Token has expired"; otherwise the reading error is given.
  if (!named || named.value().expired(std::chrono::system_clock::now())) {
    end_channel_now(message.topic, named ? "Token has expired" : named.error_message());
    return;
  }
  hub_.reidentify(*joined_channel.subscription, std::move(named).value());
  queue(reply_to(message, "ok", json::object()));
}

void session::drop_channel(const std::string& topic) {
  const auto found = channels_.find(topic);
  if (found == channels_.end()) return;
  if (found->second.subscription) hub_.unsubscribe(*found->second.subscription);
  channels_.erase(found);
}

void session::end_channel_now(const std::string& topic, const std::string& reason) {
  const auto found = channels_.find(topic);
  if (found == channels_.end()) return;
  const std::string join_ref = found->second.join_ref;
  drop_channel(topic);
  queue(system_message(topic, join_ref, "error", "system", reason));
  queue(frame{join_ref, std::nullopt, topic, "phx_close", json::object()});
}

void session::send(frame message) {
  // Posting moves the channel check and the queueing onto the socket's executor, where every other
  // member that touches channels_ and outgoing_ runs.
  net::post(socket_.get_executor(), [self = shared_from_this(), message = std::move(message)] {
    // An event of a join that has since ended must not reach the client.
    const auto joined = self->channels_.find(message.topic);
    if (joined == self->channels_.end() || !joined->second.subscription ||
        joined->second.join_ref != message.join_ref.value_or("")) {
      return;
    }
    self->queue(message);
  });
}

void session::end_channel(std::string topic, std::string join_ref, std::string reason) {
  net::post(socket_.get_executor(), [self = shared_from_this(), topic = std::move(topic),
                                     join_ref = std::move(join_ref), reason = std::move(reason)] {
    const auto joined = self->channels_.find(topic);
    // A different join_ref means the topic was joined again after the hub decided, so the newer
    // join is left alone.
    if (joined != self->channels_.end() && joined->second.join_ref == join_ref) {
      self->end_channel_now(topic, reason);
    }
  });
}

void session::go_away() {
  net::post(socket_.get_executor(), [self = shared_from_this()] {
    self->close_after_queue(websocket::close_code::going_away, "the server is stopping");
  });
}

void session::queue(const frame& message) {
  if (closing_) return;
  if (outgoing_.size() >= max_queued_messages) {
    close_after_queue(websocket::close_code::policy_error, "the client reads too slowly");
    return;
  }
  outgoing_.push_back(encode_frame(message, version_));
  write_next();
}

void session::close_after_queue(websocket::close_code code, std::string reason) {
  if (closing_) return;
  // Close reasons must fit a control frame (123 bytes).
  if (reason.size() > 120) reason.resize(120);
  // Setting closing_ stops queue(), the read loop and late join completions; write_next sends the
  // close frame only once the queue is empty.
  closing_ = websocket::close_reason(code, reason);
  write_next();
}

void session::write_next() {
  // A Beast stream allows only one outstanding write, so writing_ serialises them, and each
  // completion starts the next.
  if (writing_) return;
  if (!outgoing_.empty()) {
    writing_ = true;
    socket_.text(true);
    socket_.async_write(net::buffer(outgoing_.front()),
                        [self = shared_from_this()](beast::error_code failure, std::size_t) {
                          self->writing_ = false;
                          // The frame is popped only after its write completes, because the buffer
                          // given to async_write points into it.
                          self->outgoing_.pop_front();
                          if (failure) {
                            // On a write error the rest of the queue is discarded, and no further
                            // write is started from this handler.
                            self->outgoing_.clear();
                            return;
                          }
                          self->write_next();
                        });
    return;
  }
  // close_sent_ makes the close frame go out only once; writing_ stays set during the close, so no
  // message write can start then.
  if (closing_ && !close_sent_) {
    close_sent_ = true;
    writing_ = true;
    socket_.async_close(*closing_,
                        [self = shared_from_this()](beast::error_code) { self->writing_ = false; });
  }
}

}  // namespace fernholt::realtime
