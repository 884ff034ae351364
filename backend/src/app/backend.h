#pragma once

#include "config/settings.h"

namespace fernholt::app {

// Runs the backend until SIGINT or SIGTERM: prepares the data directory, keys and database,
// applies the migrations, serves, and at the end lets requests finish and stops PostgreSQL.
// Answers the exit status (0 after a clean stop, 1 when the start failed).
int run_backend(const config::settings& settings);

}  // namespace fernholt::app
