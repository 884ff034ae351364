/*
 * Builds the SIGINT and SIGTERM set, used both to block those signals and to wait for them
 * synchronously.
 */
#include "app/signals.h"

#include <pthread.h>

#include <csignal>

namespace fernholt::app {

namespace {

sigset_t stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

void block_stop_signals() {
  const sigset_t set = stop_signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

int wait_for_stop_signal() {
  const sigset_t set = stop_signals();
  int received = 0;
  // The loop retries while sigwait reports an error, so the function returns only a received stop
  // signal.
  while (sigwait(&set, &received) != 0) {
  }
  return received;
}

}  // namespace fernholt::app
