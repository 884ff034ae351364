#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/balance.h"
#include "model/bundle.h"
#include "model/environment.h"
#include "model/learning.h"
#include "model/shadow.h"

namespace fernholt::model {

// What does not change while a plant's history is replayed.
struct plant_constants {
  double interval_days = 7;
  double trigger = 0.4;
  double drainage = 1;
  pot container;
  std::vector<season> resting;  // empty unless seasonal care is on
  bool southern = false;
  int utc_offset_s = 0;
};

// The plant's surroundings by local day, and the loss rate they give at any moment.
class climate {
 public:
  climate(const plant_constants& plant, std::vector<day_environment> days);
  [[nodiscard]] const day_environment& on(instant at) const;
  [[nodiscard]] double season_factor(instant at) const;
  // The loss rate at full supply, at a given correction factor.
  [[nodiscard]] double rate(instant at, double correction) const;
  // The mean rate at c = 1 over [from, to], what an observed rate is compared with.
  [[nodiscard]] double mean_base_rate(instant from, instant to) const;
  [[nodiscard]] std::int64_t first_day() const { return first_day_; }
  [[nodiscard]] std::int64_t last_day() const {
    return first_day_ + static_cast<std::int64_t>(days_.size()) - 1;
  }
  [[nodiscard]] const plant_constants& plant() const { return plant_; }

 private:
  plant_constants plant_;
  std::vector<day_environment> days_;
  std::int64_t first_day_;
};

// The lowest water and the air of one local day, for vitality.
struct day_record {
  std::int64_t day = 0;
  double lowest_w = 1;
  double temperature_c = 21;
  bool critically_dry = false;
  double critically_dry_days = 0;  // how long the plant had been critically dry by day's end
};

struct replay_result {
  double w = 0.8;
  double w_sd = 0.3;
  correction learned;
  std::optional<instant> cycle_start;
  std::optional<instant> trigger_crossed_at;
  std::optional<instant> critically_dry_since;
  std::string moisture_status;
  std::string depletion_source = "model";
  std::optional<observed_depletion> observed;
  std::vector<day_record> days;
};

// Replays the plant's history from `start` to the bundle's `now`: the water balance between
// events, waterings (logged, or seen by a probe and not logged), rain, probe readings and hand
// checks as measurements, and the correction factor learned at the end of each dry-down.
replay_result replay(const bundle& b, const climate& env, instant start);

// The moisture word for W, with 5 % hysteresis on the way back up so a reading near a threshold
// does not flap between two words.
std::string moisture_word(double w, const std::string& previous, bool soggy);

}  // namespace fernholt::model
