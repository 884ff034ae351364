#pragma once

#include <string>
#include <vector>

#include "common/result.h"

namespace fernholt::db {

struct program_outcome {
  int exit_code = 0;   // -1 when the program ended by a signal
  std::string output;  // standard output and standard error, interleaved
};

// Runs a program (no shell; the first argument is looked up on PATH) in the root folder, so that
// an unprivileged user it runs as never needs access to our working folder, with default signal
// handling, and waits for it. Fails only when it could not be started.
result<program_outcome> run_program(const std::vector<std::string>& arguments);

}  // namespace fernholt::db
