/*
 * Owns the listening socket, the connection loops and their threads. One io_context with its own
 * thread accepts connections and hands each socket to the next loop of server_core; every loop
 * runs on a thread of its own. Work guards keep each context running while it has nothing to do,
 * so stopping means dropping the guards and stopping the contexts. stop closes the acceptor on its
 * thread, closes idle connections and waits up to the grace period for requests in flight, and the
 * state's destructor joins any thread still alive.
 */
#include "http/server.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <thread>
#include <vector>

#include "http/connection.h"
#include "http/log.h"
#include "http/loop.h"

namespace fernholt::http {

namespace {

// After a failed accept (out of file descriptors, say) the listener pauses instead of spinning.
constexpr std::chrono::milliseconds accept_pause{100};

}  // namespace

struct server::state {
  state(const server_options& options, server_handlers handlers, upgrade_routes upgrades)
      : core(options, std::move(handlers), std::move(upgrades)),
        listening(1),
        acceptor(listening.get_executor()),
        pause(listening.get_executor()) {
    // Without these guards a loop that has no connection yet would return from run() at once.
    keep_running.push_back(net::make_work_guard(listening));
    for (const auto& loop : core.loops) keep_running.push_back(net::make_work_guard(*loop));
  }

  // Stops and joins the threads when stop was never called, and joins those left running by a stop
  // that ran out of grace; a drained stop already emptied the list.
  ~state() {
    if (!threads.empty()) {
      stop_io();
    }
  }

  // Each new connection goes to the next loop in turn. The listener has a thread of its own, so
  // that a loop busy with a request does not delay new connections.
  void accept() {
    // next_loop keeps counting and the modulo wraps it: with 4 loops, connections go to 0, 1, 2,
    // 3, 0, and so on. The socket is bound to the chosen loop's executor.
    net::io_context& loop = *core.loops[core.next_loop++ % core.loops.size()];
    acceptor.async_accept(loop.get_executor(),
                          [this](beast::error_code failure, net::ip::tcp::socket socket) {
                            // An aborted accept, or any accept after stop began, ends the chain:
                            // accept() is not called again.
                            if (failure == net::error::operation_aborted || core.stopping) {
                              return;
                            }
                            if (failure) {
                              log_line("accepting a connection failed: " + failure.message());
                              // The retry runs even when the wait was cancelled; the stopping
                              // check above then ends the chain.
                              pause.expires_after(accept_pause);
                              pause.async_wait([this](beast::error_code) { accept(); });
                              return;
                            }
                            // Each accepted socket becomes a connection on its loop, and the next
                            // accept is queued right after.
                            std::make_shared<connection>(core, std::move(socket))->start();
                            accept();
                          });
  }

  // Stops the loops; a thread still inside a handler leaves its loop when the handler returns.
  void halt_io() {
    // Dropping the guards alone would let contexts finish their queued work; stop() makes run()
    // return as soon as it can.
    keep_running.clear();
    listening.stop();
    for (const auto& loop : core.loops) loop->stop();
  }

  void stop_io() {
    halt_io();
    // join waits for each thread to leave run(), including one still inside a handler.
    for (std::thread& thread : threads) {
      thread.join();
    }
    threads.clear();
  }

  server_core core;
  net::io_context listening;
  std::vector<net::executor_work_guard<net::io_context::executor_type>> keep_running;
  net::ip::tcp::acceptor acceptor;
  net::steady_timer pause;
  std::vector<std::thread> threads;
  // The port actually bound, which differs from options.port when that is 0.
  unsigned short bound_port = 0;
};

server::server(std::unique_ptr<state> running) : state_(std::move(running)) {}

server::~server() = default;

result<std::unique_ptr<server>> server::start(const server_options& options,
                                              server_handlers handlers, upgrade_routes upgrades) {
  // The state is built before the address is checked, so a failed start destroys it with no
  // threads and its destructor does nothing.
  auto running = std::make_unique<state>(options, std::move(handlers), std::move(upgrades));
  const std::string where = options.address + ":" + std::to_string(options.port);
  beast::error_code failure;
  const net::ip::address address = net::ip::make_address(options.address, failure);
  if (failure) {
    return error{"cannot listen on " + where + ": not an IP address"};
  }
  const net::ip::tcp::endpoint endpoint(address, options.port);
  net::ip::tcp::acceptor& acceptor = running->acceptor;
  acceptor.open(endpoint.protocol(), failure);
  if (!failure) {
    // Each step runs only if the ones before succeeded, so the first error's message is the one
    // reported.
    acceptor.set_option(net::socket_base::reuse_address(true), failure);
  }
  if (!failure) {
    acceptor.bind(endpoint, failure);
  }
  if (!failure) {
    acceptor.listen(net::socket_base::max_listen_connections, failure);
  }
  if (failure) {
    return error{"cannot listen on " + where + ": " + failure.message()};
  }
  // Read after bind, so a requested port 0 yields the port the system chose.
  running->bound_port = acceptor.local_endpoint().port();
  // The first accept is queued before any thread runs and starts when the listening thread calls
  // run().
  running->accept();
  // The threads hold references into the state, which keeps its address inside the unique_ptr
  // handed to the server.
  running->threads.emplace_back([&io = running->listening] { io.run(); });
  for (const auto& loop : running->core.loops) {
    running->threads.emplace_back([&io = *loop, &lengthy = running->core.workers] {
      bind_loop(io, lengthy);
      io.run();
    });
  }
  return std::unique_ptr<server>(new server(std::move(running)));
}

unsigned short server::port() const { return state_->bound_port; }

bool server::stop(std::chrono::milliseconds grace) {
  state& running = *state_;
  // Set before the acceptor closes, so an accept completing in between is dropped instead of
  // served.
  running.core.stopping = true;
  // The close is posted to the listening context, the one that runs the acceptor's and the timer's
  // handlers.
  net::post(running.acceptor.get_executor(), [&running] {
    beast::error_code ignored;
    running.acceptor.close(ignored);
    running.pause.cancel();
  });
  running.core.close_idle_connections();
  const bool drained = running.core.wait_drained(grace);
  // A drained server has its threads joined now; otherwise the loops are only stopped, without
  // waiting.
  if (drained) {
    running.stop_io();
  } else {
    running.halt_io();  // joined when the server is destroyed
  }
  return drained;
}

}  // namespace fernholt::http
