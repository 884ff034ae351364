/*
 * Keeps one libpq connection LISTENing on a channel from a dedicated thread and passes each
 * notification's payload to a callback. run loops forever until stopped: open_listening connects
 * and issues LISTEN, and on failure run waits with a doubling delay; once connected it polls the
 * socket, consumes input and drains every queued notification. stop sets the flag and joins, and
 * the thread sees the flag within one poll interval.
 */
#include "realtime/listener.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <memory>

#include "http/log.h"

namespace fernholt::realtime {
namespace {

using connection_handle = std::unique_ptr<PGconn, void (*)(PGconn*)>;

// How often a waiting thread looks at the stop flag, and how long it waits between attempts to
// reach a database that went away (doubling up to the last).
constexpr int poll_ms = 200;
constexpr std::chrono::milliseconds first_retry{100};
constexpr std::chrono::milliseconds last_retry{2000};

connection_handle open_listening(const std::string& conninfo, const std::string& channel,
                                 std::string& why) {
  // PQconnectdb returns a connection object even on failure, so the error text is read before the
  // handle frees it.
  connection_handle conn(PQconnectdb(conninfo.c_str()), PQfinish);
  if (PQstatus(conn.get()) != CONNECTION_OK) {
    why = PQerrorMessage(conn.get());
    return connection_handle(nullptr, PQfinish);
  }
  // Quoting the channel as an identifier lets LISTEN take any channel name.
  char* quoted = PQescapeIdentifier(conn.get(), channel.c_str(), channel.size());
  const std::string statement = std::string("LISTEN ") + quoted;
  PQfreemem(quoted);
  PGresult* done = PQexec(conn.get(), statement.c_str());
  const bool listening = PQresultStatus(done) == PGRES_COMMAND_OK;
  PQclear(done);
  if (!listening) {
    why = PQerrorMessage(conn.get());
    return connection_handle(nullptr, PQfinish);
  }
  return conn;
}

}  // namespace

change_listener::change_listener(std::string conninfo, std::string channel,
                                 std::function<void(std::string)> deliver)
    : conninfo_(std::move(conninfo)), channel_(std::move(channel)), deliver_(std::move(deliver)) {
  thread_ = std::thread([this] { run(); });
}

change_listener::~change_listener() { stop(); }

void change_listener::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void change_listener::run() {
  std::chrono::milliseconds retry = first_retry;
  bool lost = false;
  while (!stopping_) {
    std::string why;
    connection_handle conn = open_listening(conninfo_, channel_, why);
    if (!conn) {
      // Only the first failure of a run is logged, so an unreachable database does not flood the
      // log.
      if (!lost) http::log_line("realtime: cannot listen for row changes: " + why);
      lost = true;
      // Sleeping in 200 ms steps keeps stop responsive; a 100 ms retry still sleeps one step.
      // Delays go 100, 200, 400, 800, 1600, then stay at 2000 ms.
      for (auto waited = std::chrono::milliseconds(0); waited < retry && !stopping_;
           waited += std::chrono::milliseconds(poll_ms)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(poll_ms));
      }
      retry = std::min(retry * 2, last_retry);
      continue;
    }
    if (lost) http::log_line("realtime: listening for row changes again");
    lost = false;
    retry = first_retry;
    while (!stopping_) {
      pollfd watched{PQsocket(conn.get()), POLLIN, 0};
      const int ready = poll(&watched, 1, poll_ms);
      // EINTR just polls again; any other poll error, like a failed read below, leaves the inner
      // loop to reconnect.
      if (ready < 0 && errno != EINTR) break;
      if (ready <= 0) continue;
      if (PQconsumeInput(conn.get()) == 0) break;
      while (PGnotify* note = PQnotifies(conn.get())) {
        // The payload is copied before the notification is freed.
        std::string text = note->extra;
        PQfreemem(note);
        deliver_(std::move(text));
      }
    }
    // A loss during stop is not logged; the handle closes the old connection either way when the
    // loop iteration ends.
    if (!stopping_) {
      http::log_line(std::string("realtime: the listening connection was lost: ") +
                     PQerrorMessage(conn.get()));
      lost = true;
    }
  }
}

}  // namespace fernholt::realtime
