/*
 * Serves HTTP requests over Boost.Beast, with one connection object per socket. read_head,
 * on_head, read_body and on_body read a request; dispatch answers it inline or on the worker pool;
 * write and on_written send the reply, and the cycle repeats while keep-alive holds. server_core
 * holds what connections share: the options, handlers, upgrade routes, worker pool, request ids,
 * the registry of open connections, and the in-flight count that wait_drained watches at shutdown.
 * Each step passes shared_from_this into its handler, which keeps the connection alive across
 * asynchronous calls.
 */
#include "http/connection.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

#include "http/log.h"
#include "http/target.h"

namespace fernholt::http {

namespace bhttp = beast::http;
namespace websocket = beast::websocket;

namespace {

// Closing after a refused request: how long the client may go on sending what we no longer
// read, so that it sees our reply instead of a reset connection.
constexpr std::chrono::seconds drain_time{5};

// Eight hex digits from one random_device draw give request ids a per-process prefix; nine chars
// hold the text and its terminator.
std::string random_prefix() {
  std::random_device entropy;
  std::array<char, 9> text{};
  std::snprintf(text.data(), text.size(), "%08x", entropy());
  return text.data();
}

// Formats the current UTC time the way the HTTP Date header wants it; the length strftime returns
// trims the unused buffer.
std::string http_date() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  std::array<char, 40> text{};
  const std::size_t length =
      std::strftime(text.data(), text.size(), "%a, %d %b %Y %H:%M:%S GMT", &parts);
  return std::string(text.data(), length);
}

// These errors mean the peer went away, or a timeout or shutdown ended the read, so they close the
// connection without a reply.
bool quiet_end(const beast::error_code& failure) {
  return failure == bhttp::error::end_of_stream || failure == net::error::eof ||
         failure == net::error::operation_aborted || failure == beast::error::timeout ||
         failure == net::error::connection_reset || failure == net::error::bad_descriptor ||
         failure == bhttp::error::partial_message;
}

}  // namespace

server_core::server_core(const server_options& chosen, server_handlers calls,
                         upgrade_routes switches)
    : options(chosen),
      handlers(std::move(calls)),
      upgrades(std::move(switches)),
      id_prefix(random_prefix()),
      workers(std::max<std::size_t>(4, 2 * chosen.worker_threads)) {
  // One single-threaded io_context per worker thread, and at least one even when worker_threads is
  // zero. The pool above is sized at twice worker_threads but never below four: 3 gives 6, and 1
  // gives 4.
  for (std::size_t i = 0; i < std::max<std::size_t>(1, chosen.worker_threads); ++i) {
    loops.push_back(std::make_unique<net::io_context>(1));
  }
}

std::string server_core::next_request_id() {
  std::array<char, 32> text{};
  // Example: prefix "1a2b3c4d" and the 42nd request give "1a2b3c4d-00002a". Six hex digits is a
  // minimum width, not a cap.
  std::snprintf(text.data(), text.size(), "%s-%06llx", id_prefix.c_str(),
                static_cast<unsigned long long>(++requests_seen));
  return text.data();
}

void server_core::request_started() {
  std::lock_guard lock(mutex);
  ++in_flight;
}

void server_core::request_finished() {
  {
    std::lock_guard lock(mutex);
    --in_flight;
  }
  // Notified outside the lock, so a waiter in wait_drained can recheck in_flight at once.
  drained.notify_all();
}

void server_core::enter(const std::shared_ptr<connection>& opened) {
  std::lock_guard lock(mutex);
  // Keyed by raw pointer so the destructor can erase its own entry. The stored value is weak, so
  // the registry never keeps a connection alive.
  open.emplace(opened.get(), opened);
}

void server_core::leave(const connection* closed) {
  std::lock_guard lock(mutex);
  open.erase(closed);
}

void server_core::close_idle_connections() {
  // Strong references are gathered under the lock and used after it, so the mutex is not held
  // while connections are told to close.
  std::vector<std::shared_ptr<connection>> alive;
  {
    std::lock_guard lock(mutex);
    for (const auto& [key, weak] : open) {
      if (auto strong = weak.lock()) {
        alive.push_back(std::move(strong));
      }
    }
  }
  for (const auto& each : alive) {
    each->close_if_idle();
  }
}

bool server_core::wait_drained(std::chrono::milliseconds grace) {
  std::unique_lock lock(mutex);
  return drained.wait_for(lock, grace, [this] { return in_flight == 0; });
}

connection::connection(server_core& core, net::ip::tcp::socket socket)
    : core_(core), stream_(std::move(socket)) {
  beast::error_code failure;
  const auto peer = stream_.socket().remote_endpoint(failure);
  // Reading the peer address fails if the socket is already gone, and the address then stays
  // empty.
  remote_address_ = failure ? std::string() : peer.address().to_string();
}

connection::~connection() { core_.leave(this); }

void connection::start() {
  core_.enter(shared_from_this());
  // The first read is posted to the stream's executor, so every handler of this connection runs
  // there.
  net::post(stream_.get_executor(), [self = shared_from_this()] { self->read_head(); });
}

void connection::close_if_idle() {
  net::post(stream_.get_executor(), [self = shared_from_this()] {
    // Only a connection waiting for a new request is closed; one in mid-request finishes first.
    // The check runs on the connection's executor, where phase_ is written.
    if (self->phase_ == phase::reading) {
      self->close();
    }
  });
}

void connection::read_head() {
  if (core_.stopping) {
    close();
    return;
  }
  phase_ = phase::reading;
  // Each request gets a fresh parser with limits from the options. Going over them shows up in
  // refuse as header_limit or body_limit.
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(core_.options.max_header_bytes));
  parser_->body_limit(static_cast<std::uint64_t>(core_.options.max_body_bytes));
  // Bytes already buffered mean a pipelined request has begun, so it is timed as a transfer rather
  // than as idle waiting.
  stream_.expires_after(buffer_.size() > 0 ? core_.options.transfer_timeout
                                           : core_.options.idle_timeout);
  bhttp::async_read_header(stream_, buffer_, *parser_,
                           [self = shared_from_this()](beast::error_code failure, std::size_t) {
                             self->on_head(failure);
                           });
}

void connection::on_head(beast::error_code failure) {
  if (failure) {
    refuse(failure);
    return;
  }
  stream_.expires_after(core_.options.transfer_timeout);
  const auto& head = parser_->get();
  // A client that sends Expect: 100-continue waits for this interim reply before sending its body;
  // a failed write closes the connection.
  if (beast::iequals(head[bhttp::field::expect], "100-continue")) {
    interim_.emplace(bhttp::status::continue_, head.version());
    bhttp::async_write(stream_, *interim_,
                       [self = shared_from_this()](beast::error_code written, std::size_t) {
                         if (written) {
                           self->close();
                           return;
                         }
                         self->read_body();
                       });
    return;
  }
  read_body();
}

void connection::read_body() {
  bhttp::async_read(stream_, buffer_, *parser_,
                    [self = shared_from_this()](beast::error_code failure, std::size_t) {
                      self->on_body(failure);
                    });
}

void connection::on_body(beast::error_code failure) {
  if (failure) {
    refuse(failure);
    return;
  }
  // A WebSocket upgrade to a path with an upgrade route leaves the request/reply cycle here.
  if (!core_.upgrades.empty() && websocket::is_upgrade(parser_->get())) {
    const auto target = parser_->get().target();
    result<target_parts> parts = parse_target(std::string_view(target.data(), target.size()));
    if (parts) {
      if (const auto route = core_.upgrades.find(parts.value().path);
          route != core_.upgrades.end()) {
        offer_upgrade(route->second, std::move(parts).value());
        return;
      }
    }
  }
  dispatch();
}

void connection::note_request(const bhttp::request<bhttp::string_body>& message) {
  phase_ = phase::answering;
  request_id_ = core_.next_request_id();
  method_ = std::string(message.method_string());
  target_ = std::string(message.target());
  version_ = message.version();
  keep_alive_ = message.keep_alive();
  head_only_ = message.method() == bhttp::verb::head;
  started_ = std::chrono::steady_clock::now();
  // counted_ records that request_started ran, so request_finished is called once per counted
  // request.
  counted_ = true;
  core_.request_started();
}

request connection::request_of(bhttp::request<bhttp::string_body>& message,
                               target_parts parts) const {
  request incoming;
  incoming.method = method_;
  incoming.path = std::move(parts.path);
  incoming.query = std::move(parts.query);
  incoming.raw_query = std::move(parts.raw_query);
  for (const auto& field : message) {
    incoming.headers.emplace(std::string(field.name_string()), std::string(field.value()));
  }
  incoming.body = std::move(message.body());
  incoming.remote_address = remote_address_;
  return incoming;
}

void connection::offer_upgrade(const upgrade_route& route, target_parts parts) {
  auto message = parser_->release();
  note_request(message);
  request head = request_of(message, std::move(parts));
  if (std::optional<response> refused = route.admit(head)) {
    write(std::move(*refused));
    return;
  }
  log_request(access_line(std::chrono::system_clock::now(), request_id_, method_, target_, 101,
                          std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - started_)));
  // The upgraded socket is no longer a request of this server, so it leaves the in-flight count
  // before route.take owns the stream.
  counted_ = false;
  core_.request_finished();
  phase_ = phase::upgraded;
  // Once stream_ and buffer_ are moved out, this connection must not read or write again; the
  // upgraded phase keeps close_if_idle from acting on it.
  route.take(std::make_unique<upgrade>(
      upgrade{std::move(head), std::move(message), std::move(stream_), std::move(buffer_)}));
}

void connection::dispatch() {
  auto message = parser_->release();
  note_request(message);
  result<target_parts> parts = parse_target(target_);
  if (!parts) {
    write(response::json(400, {{"message", parts.error_message()}}));
    return;
  }
  request incoming = request_of(message, std::move(parts).value());
  // Requests the lengthy predicate marks run on the worker pool so slow handlers do not block the
  // I/O loop. The answer is posted back to the stream's executor before it is written.
  if (!core_.handlers.lengthy || !core_.handlers.lengthy(incoming)) {
    answer_with(core_.handlers.respond(incoming, request_id_));
    return;
  }
  net::post(core_.workers, [self = shared_from_this(), incoming = std::move(incoming)]() mutable {
    response answer = self->core_.handlers.respond(incoming, self->request_id_);
    net::post(self->stream_.get_executor(), [self, answer = std::move(answer)]() mutable {
      self->answer_with(std::move(answer));
    });
  });
}

void connection::answer_with(response answer) {
  // A response with later set is deferred, and its continuation writes the late response when it
  // arrives.
  if (!answer.later) {
    write(std::move(answer));
    return;
  }
  answer.later->then([self = shared_from_this()](response late) { self->write(std::move(late)); });
}

void connection::write(response answer) {
  // A stopping server or a refusal in progress forces the connection to close, whatever the client
  // asked for.
  const bool keep_alive = keep_alive_ && !core_.stopping && phase_ != phase::closing;
  reply_.emplace(static_cast<bhttp::status>(answer.status), version_);
  for (const auto& [name, value] : answer.headers) {
    reply_->insert(name, value);
  }
  reply_->set(bhttp::field::date, http_date());
  reply_->keep_alive(keep_alive);
  // 1xx, 204 and 304 replies carry no body; a HEAD reply states the body's length without sending
  // it.
  const bool bodiless = answer.status < 200 || answer.status == 204 || answer.status == 304;
  if (bodiless) {
    reply_->erase(bhttp::field::content_length);
  } else if (head_only_) {
    reply_->content_length(answer.body.size());
  } else {
    reply_->body() = std::move(answer.body);
    reply_->prepare_payload();
  }
  stream_.expires_after(core_.options.transfer_timeout);
  bhttp::async_write(
      stream_, *reply_,
      [self = shared_from_this(), keep_alive](beast::error_code failure, std::size_t) {
        self->on_written(failure, keep_alive);
      });
}

void connection::on_written(beast::error_code failure, bool keep_alive) {
  log_request(access_line(std::chrono::system_clock::now(), request_id_, method_, target_,
                          reply_->result_int(),
                          std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - started_)));
  reply_.reset();
  // The guard matters because refusals are written without note_request ever counting them.
  if (counted_) {
    counted_ = false;
    core_.request_finished();
  }
  if (failure) {
    close();
  } else if (!keep_alive) {
    beast::error_code ignored;
    // Half-closing lets the client see the end of the reply while drain goes on reading whatever
    // it still sends.
    stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
    drain();
  } else {
    read_head();
  }
}

void connection::refuse(beast::error_code failure) {
  // Example: a head over max_header_bytes gets 431 and a body over max_body_bytes gets 413.
  // Ordinary disconnects close silently, and anything else gets 400.
  if (failure == bhttp::error::header_limit) {
    refuse_with(431, "request header fields too large");
  } else if (failure == bhttp::error::body_limit) {
    refuse_with(413, "payload too large");
  } else if (quiet_end(failure)) {
    close();
  } else {
    refuse_with(400, "malformed request");
  }
}

// Refusals happen before the request was whole, so the server answers them itself.
void connection::refuse_with(unsigned status, std::string_view message) {
  phase_ = phase::closing;
  request_id_ = core_.next_request_id();
  const auto& head = parser_->get();
  // The method and target are logged as "-" when the head never finished parsing.
  method_ = parser_->is_header_done() ? std::string(head.method_string()) : "-";
  target_ = parser_->is_header_done() ? std::string(head.target()) : "-";
  version_ = 11;
  keep_alive_ = false;
  head_only_ = false;
  started_ = std::chrono::steady_clock::now();
  response answer = response::json(status, {{"message", std::string(message)}});
  answer.headers.emplace("X-Request-Id", request_id_);
  // finish_refusal may adjust the refusal, and it is given a request built from the partial head.
  if (core_.handlers.finish_refusal) {
    // Whatever of the head was read: a body over the limit is refused as soon as its declared
    // length is seen, before the head counts as done, and its Origin still matters.
    request seen;
    seen.method = std::string(head.method_string());
    const std::string target(head.target());
    seen.path = target.substr(0, target.find('?'));
    for (const auto& field : head) {
      seen.headers.emplace(std::string(field.name_string()), std::string(field.value()));
    }
    core_.handlers.finish_refusal(seen, answer);
  }
  write(std::move(answer));
}

void connection::drain() {
  phase_ = phase::closing;
  stream_.expires_after(drain_time);
  drain_more();
}

// The deadline set by drain() covers every read that follows, so a client that keeps sending
// cannot hold the connection open.
void connection::drain_more() {
  // Data read here goes into drained_ and is discarded. Any error, including the drain deadline's
  // timeout, closes the connection.
  stream_.async_read_some(net::buffer(drained_),
                          [self = shared_from_this()](beast::error_code failure, std::size_t) {
                            if (failure) {
                              self->close();
                            } else {
                              self->drain_more();
                            }
                          });
}

void connection::close() {
  beast::error_code ignored;
  // Errors are ignored, because the socket may already be shut down or reset.
  stream_.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
  stream_.close();
}

}  // namespace fernholt::http
