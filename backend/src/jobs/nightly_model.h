#pragma once

#include <cstddef>
#include <string>

#include "common/result.h"
#include "db/pool.h"
#include "jobs/weather.h"

namespace fernholt::jobs {

// What one nightly run did.
struct nightly_report {
  std::size_t users = 0;             // users whose local day it ran
  std::size_t failed_users = 0;      // users left for the next run after an error
  std::size_t specimens = 0;         // specimens calibrated
  std::size_t weather_requests = 0;  // distinct places asked for
  std::size_t weather_failures = 0;  // of those, the ones that got no forecast
  std::size_t notifications_queued = 0;
  std::size_t notifications_delivered = 0;
};

// The nightly run: for every user at local night (or at any hour when `any_hour`) whose local
// day has not run yet, fetches the weather once per distinct place and stores it for them, then,
// one user per transaction, recalibrates their live specimens together (with the day's growth
// snapshots) and queues the notifications the new state calls for. A user's day is claimed in that
// same transaction, so two runs on one local day write once, and a user whose run fails (logged)
// keeps the day open for the next run without holding up the others. Without a forecast the model
// runs on the weather already stored. Last, writes the notifications whose quiet hours are over.
result<nightly_report> run_nightly_model(db::pool& database, weather_cache& weather, bool any_hour);

// The log line of one run.
std::string describe(const nightly_report& report);

}  // namespace fernholt::jobs
