#pragma once

#include <optional>

#include "model/bundle.h"
#include "model/replay.h"

namespace fernholt::model {

struct watering_plan {
  std::optional<instant> next;  // when the pot reaches its trigger (already passed: when it did)
  double interval_days = 0;     // a full cycle at the coming week's mean rate
  double rate_today = 0;        // W per day at full supply, today
  double confidence = 0;
  double suggested_ml = 0;
};

// Runs the balance forward from now through the forecast (and, past it, the last week's mean)
// until the pot reaches its trigger.
watering_plan plan_watering(const climate& env, const replay_result& state, instant now);

struct feeding_plan {
  double interval_days = 30;
  std::optional<instant> next;
  std::optional<instant> paused_until;  // the resting season's end, or six weeks after a repot
};
feeding_plan plan_feeding(const bundle& b, const climate& env);

std::optional<instant> next_photo(const bundle& b);
std::optional<instant> latest(const bundle& b, care_action action);

}  // namespace fernholt::model
