#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/light_fit.h"
#include "model/replay.h"
#include "model/status.h"

namespace fernholt::model {

// What the plant faces next, from the same state the schedule and the score come from.
struct outlook_facts {
  vitality_reading vitality;
  std::vector<day_record> recent_days;  // the last week of the replay
  double w = 1;
  double trigger = 0.4;
  double rate_per_day = 0;  // W per day at full supply, today
  double temp_min_c = 10;
  std::optional<double> temp_max_c;
  bool outdoors = false;
  std::optional<double> forecast_low_c;  // outdoors, the next three days
  std::optional<double> forecast_high_c;
  double watering_confidence = 1;
  bool repotting_needed = false;
  bool hungry = false;
  std::optional<lighting_assessment> light;
  std::optional<placement_hint> placement;
  std::optional<double> days_until_growth_resumes;  // while it rests
  std::optional<std::string> propagate_by;          // its method, while its season is on
};

// The week's direction of the vitality score (more than a point a day either way, the rule the
// status word follows), with what drove a fall; none until there is a score.
std::optional<health_trend> trend_of(const outlook_facts& facts);

// The most pressing thing to go wrong next: weather beyond what it tolerates outdoors, soil
// about to run critically dry, a schedule the model does not trust, then slower harms (light,
// a full pot, hunger). None when nothing stands out.
std::optional<std::string> next_likely_risk(const outlook_facts& facts);

// The best thing to do for it soon: propagate in its season, move it to better light, or get
// ready for its growing season. None when nothing stands out.
std::optional<std::string> next_opportunity(const outlook_facts& facts);

}  // namespace fernholt::model
