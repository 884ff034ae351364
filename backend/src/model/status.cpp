/*
 * Scores a plant's vitality for each day from its soil moisture, temperature, recorded stress and
 * nutrition, smooths those scores over the day history, and turns the result into a status word.
 * vitality_over runs each recorded day through day_vitality, starting from the usual conditions.
 * status_word then reads the smoothed score and its weekly slope.
 */
#include "model/status.h"

#include <algorithm>
#include <cmath>

#include "model/learning.h"

namespace fernholt::model {
namespace {

constexpr double smoothing = 0.3;
constexpr int min_history_days = 3;
constexpr int trend_days = 7;

double stress_penalty(const std::string& stress) {
  if (stress == "mild") return 5;
  if (stress == "moderate") return 12;
  if (stress == "severe") return 22;
  return 0;
}

}  // namespace

// Penalties are subtracted from 100 and the result is clamped before the dry-days factor is
// applied. At 10 % moisture the penalty is min(40, 10 + 1.5 × 10) = 25. At 30 % it is 0.25 × 10 =
// 2.5. With a 7-day interval the neglect window is clamp(21, 7, 120) = 21, so 7 critically dry
// days multiply the score by 1 − 7/21 ≈ 0.67.
double day_vitality(const day_condition& day) {
  double v = 100;
  const double m = day.moisture_pct;
  if (m <= 20) {
    v -= std::min(40.0, 10 + 1.5 * (20 - m));
  } else if (m < 40) {
    v -= 0.25 * (40 - m);
  }
  v -= stress_penalty(day.stress);
  if (day.nutrition == "depleted") v -= 8;
  if (day.nutrition == "excess") v -= 12;
  if (day.temperature_c < day.temp_min_c) {
    v -= std::min(40.0, 5 * (day.temp_min_c - day.temperature_c));
  }
  v = std::clamp(v, 0.0, 100.0);
  if (m <= 20 && day.critically_dry_days > 0) {
    const double window = std::clamp(3 * day.interval_days, 7.0, 120.0);
    v *= std::max(0.0, 1 - day.critically_dry_days / window);
  }
  return std::clamp(v, 0.0, 100.0);
}

vitality_reading vitality_over(const std::vector<day_record>& days, const day_condition& usual) {
  vitality_reading out;
  if (static_cast<int>(days.size()) < min_history_days) return out;
  std::vector<point> smoothed;
  double v = 0;
  for (std::size_t i = 0; i < days.size(); ++i) {
    day_condition today = usual;
    today.moisture_pct = days[i].lowest_w * 100;
    today.temperature_c = days[i].temperature_c;
    today.critically_dry_days = days[i].critically_dry ? days[i].critically_dry_days : 0;
    const double raw = day_vitality(today);
    // This is exponential smoothing. For example, if the running value is 80 and today's raw score
    // is 50, the new value is 80 + 0.3 × (50 − 80) = 71.
    v = i == 0 ? raw : v + smoothing * (raw - v);
    smoothed.push_back({static_cast<double>(i), v});
  }
  out.score = std::round(v);
  // Only the last seven smoothed points, or all of them if there are fewer, feed the slope. Their
  // x values are day indices, so the slope is points per day.
  const std::size_t from = smoothed.size() > trend_days ? smoothed.size() - trend_days : 0;
  const std::vector<point> week(smoothed.begin() + static_cast<std::ptrdiff_t>(from),
                                smoothed.end());
  if (const auto fit = least_squares_slope(week)) out.trend_per_day = fit->per_day;
  return out;
}

// The order of checks decides the word. Critical comes before thirsty, and thirsty is checked
// before the score's absence, so a plant with too little history can still be called thirsty.
std::string status_word(const vitality_reading& vitality, double w, double trigger) {
  if (vitality.score && *vitality.score < 40) return "critical";
  if (w <= trigger) return "thirsty";
  if (!vitality.score) return "stable";
  if (vitality.trend_per_day < -1) return "declining";
  if (vitality.trend_per_day > 1) return "improving";
  return *vitality.score >= 70 ? "healthy" : "stable";
}

// Any other severity, including empty text, maps to "none".
std::string stress_from_severity(const std::string& severity) {
  if (severity == "mild" || severity == "moderate" || severity == "severe") return severity;
  return "none";
}

}  // namespace fernholt::model
