#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/replay.h"

namespace fernholt::model {

// One day's vitality from what the plant went through. The same penalties as the page's care
// simulator (dry soil, cold, recorded stress, hunger, and days left critically dry against the
// neglect window), so that the score the page starts its projections from and the projections
// themselves tell one story.
struct day_condition {
  double moisture_pct = 100;
  double temperature_c = 21;
  double temp_min_c = 10;
  std::string stress;     // none, mild, moderate, severe
  std::string nutrition;  // depleted, normal
  double critically_dry_days = 0;
  double interval_days = 7;
};
double day_vitality(const day_condition& day);

struct vitality_reading {
  std::optional<double> score;  // none with fewer than 3 days of history
  double trend_per_day = 0;     // slope of the smoothed score over the last week
};

// The daily scores smoothed (each day moves 30 % of the way), so one dry afternoon does not
// swing the plant's standing.
vitality_reading vitality_over(const std::vector<day_record>& days, const day_condition& usual);

// The plant's status word: critical below 40, thirsty when the pot has reached its trigger,
// declining or improving on a week's trend of more than a point a day, healthy from 70, else
// stable. A diagnosis's diseased or dead stands until the next diagnosis changes it.
std::string status_word(const vitality_reading& vitality, double w, double trigger);

std::string stress_from_severity(const std::string& severity);

}  // namespace fernholt::model
