#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace fernholt::model {

// One day's size of the plant, as its growth snapshots record it.
struct size_on_day {
  std::int64_t day = 0;  // local day number
  std::optional<double> height_cm;
  std::optional<double> leaf_count;
};

struct growth_projection {
  std::optional<double> projected_height;
  std::optional<double> projected_leaf_count;
  int days_simulated = 90;
  double growth_confidence = 0;
  std::int64_t projected_at = 0;  // seconds since the epoch, 90 days on from now
};

inline constexpr int growth_horizon_days = 90;

// Where the plant's height and leaf count are heading over the next 90 days. With four or more
// sizes a logistic curve (Verhulst) is fitted, its ceiling searched between 1.1 and 5 times the
// largest size seen; with fewer, or no sign of a ceiling, the recent log-linear growth is taken
// at half rate, since a short run of sizes overstates a spurt. The growth rate is scaled by
// `growth_factor` (the plant's vitality and season). Needs two sizes of a measure to project it;
// none when neither measure has two. Confidence grows with the sizes (full at six) and falls
// with the fit's relative error.
std::optional<growth_projection> project_growth(std::vector<size_on_day> history,
                                                std::int64_t today, std::int64_t now,
                                                double growth_factor);

}  // namespace fernholt::model
