#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "common/result.h"

namespace fernholt::db {

// A small process that outlives the backend only to stop its PostgreSQL server. It waits for the
// end of a pipe whose other end only the backend holds, so the backend's death by any cause
// (SIGKILL and the out-of-memory killer included) closes it, and the watcher then runs the stop
// command: a server whose backend died does not stay behind holding the data directory. A backend
// that stops the server itself dismisses the watcher first.
class server_watch {
 public:
  // Starts the watcher in a session of its own, so that signals meant for the backend's process
  // group (a terminal's Ctrl+C) reach the backend, which then stops the server itself.
  static result<server_watch> start(const std::vector<std::string>& stop_command);

  server_watch(server_watch&& other) noexcept;
  server_watch& operator=(server_watch&&) = delete;
  server_watch(const server_watch&) = delete;
  server_watch& operator=(const server_watch&) = delete;
  // Dismisses the watcher.
  ~server_watch();

  // Ends the watcher without running the stop command, and reaps it.
  void dismiss();

 private:
  server_watch(pid_t pid, int pipe_end) : pid_(pid), pipe_end_(pipe_end) {}
  pid_t pid_;
  int pipe_end_;
};

}  // namespace fernholt::db
