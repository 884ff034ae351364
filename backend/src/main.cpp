/*
 * Blocks stop signals, parses the settings, then prints help (exit 0), reports a bad command line
 * (exit 2), or runs the backend and returns its status.
 */
#include <cstdio>
#include <cstdlib>

#include "app/backend.h"
#include "app/signals.h"
#include "config/settings.h"

int main(int argc, char** argv) {
  fernholt::app::block_stop_signals();
  const fernholt::config::parse_outcome outcome = fernholt::config::parse_settings(argc, argv);
  if (outcome.help) {
    std::fputs(outcome.message.c_str(), stdout);
    return EXIT_SUCCESS;
  }
  if (!outcome.parsed) {
    std::fprintf(stderr, "fernholt-backend: %s\n", outcome.message.c_str());
    return 2;
  }
  return fernholt::app::run_backend(*outcome.parsed);
}
