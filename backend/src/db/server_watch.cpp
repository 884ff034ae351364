#include "db/server_watch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace fernholt::db {

namespace {

// The watcher is a shell rather than a copy of the backend: a forked backend would sit on a
// copy of its memory for the whole run. `cat` returns when the pipe's last writer is gone.
constexpr const char* watch_script = "cat >/dev/null; exec \"$@\"";

// Only async-signal-safe calls between fork and exec: the backend may run other threads.
[[noreturn]] void become_watcher(const std::vector<char*>& argv, int pipe_end) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  setsid();
  dup2(pipe_end, STDIN_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY);
  if (nowhere >= 0) {
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
  }
  if (chdir("/") != 0) {
    _exit(126);
  }
  execv("/bin/sh", argv.data());
  _exit(127);
}

}  // namespace

result<server_watch> server_watch::start(const std::vector<std::string>& stop_command) {
  std::vector<std::string> owned = {"/bin/sh", "-c", watch_script, "fernholt-server-watch"};
  owned.insert(owned.end(), stop_command.begin(), stop_command.end());
  std::vector<char*> argv;
  for (std::string& argument : owned) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  // Both ends close on exec: no other program the backend starts may hold the write end open,
  // or the watcher would wait past the backend's death.
  std::array<int, 2> pipe_ends{};
  if (pipe2(pipe_ends.data(), O_CLOEXEC) != 0) {
    return error{std::string("cannot make a pipe: ") + std::strerror(errno)};
  }
  const pid_t child = fork();
  if (child < 0) {
    const int reason = errno;
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    return error{std::string("cannot start the server's watcher: ") + std::strerror(reason)};
  }
  if (child == 0) {
    become_watcher(argv, pipe_ends[0]);
  }
  close(pipe_ends[0]);
  return server_watch(child, pipe_ends[1]);
}

server_watch::server_watch(server_watch&& other) noexcept
    : pid_(other.pid_), pipe_end_(other.pipe_end_) {
  other.pid_ = -1;
  other.pipe_end_ = -1;
}

server_watch::~server_watch() { dismiss(); }

void server_watch::dismiss() {
  if (pid_ > 0) {
    // Killed before the pipe closes, so it never reaches the stop command.
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }
  if (pipe_end_ >= 0) {
    close(pipe_end_);
    pipe_end_ = -1;
  }
}

}  // namespace fernholt::db
