/*
 * Runs a program as a child process, collecting its standard output and standard error through one
 * pipe, then reaps it. The parent reads until end of file on the pipe and only then waits for the
 * exit status.
 */
#include "db/program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace fernholt::db {

namespace {

// Only async-signal-safe calls between fork and exec: the parent may run other threads.
[[noreturn]] void become(const std::vector<char*>& argv, int output) {
  sigset_t none;
  sigemptyset(&none);
  // A signal mask and ignored signal dispositions survive exec, so both are reset for the program.
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  // dup2 copies do not keep O_CLOEXEC, so the pipe stays open as stdout and stderr while the
  // original descriptor closes on exec.
  dup2(output, STDOUT_FILENO);
  dup2(output, STDERR_FILENO);
  const int nowhere = open("/dev/null", O_RDONLY);
  if (nowhere >= 0) {
    dup2(nowhere, STDIN_FILENO);
  }
  if (chdir("/") != 0) {
    _exit(126);
  }
  execvp(argv[0], argv.data());
  const char* reason = strerror(errno);
  const char prefix[] = "cannot run the program: ";
  (void)!write(STDERR_FILENO, prefix, sizeof prefix - 1);
  (void)!write(STDERR_FILENO, reason, strlen(reason));
  _exit(127);
}

}  // namespace

result<program_outcome> run_program(const std::vector<std::string>& arguments) {
  if (arguments.empty()) {
    return error{"no program to run"};
  }
  std::vector<std::string> owned = arguments;
  std::vector<char*> argv;
  for (std::string& argument : owned) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  std::array<int, 2> pipe_ends{};
  if (pipe2(pipe_ends.data(), O_CLOEXEC) != 0) {
    return error{std::string("cannot make a pipe: ") + std::strerror(errno)};
  }
  const pid_t child = fork();
  if (child < 0) {
    const int reason = errno;
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    return error{"cannot start " + arguments.front() + ": " + std::strerror(reason)};
  }
  if (child == 0) {
    become(argv, pipe_ends[1]);
  }
  // Without closing its own write end the parent would never see end of file on the pipe.
  close(pipe_ends[1]);

  program_outcome outcome;
  std::array<char, 4096> chunk{};
  while (true) {
    const ssize_t got = read(pipe_ends[0], chunk.data(), chunk.size());
    if (got > 0) {
      outcome.output.append(chunk.data(), static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipe_ends[0]);

  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

}  // namespace fernholt::db
