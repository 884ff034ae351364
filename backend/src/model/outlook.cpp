/*
 * Turns a plant's current facts into short sentences: the week's vitality trend, the single most
 * pressing risk and the single best opportunity. Each function tests its conditions in a fixed
 * priority order and returns the first that applies, or none.
 */
#include "model/outlook.h"

#include <cmath>

#include "model/balance.h"

namespace fernholt::model {
namespace {

constexpr double critical_w = 0.2;
constexpr double trend_step = 1;  // points a day, as the status word reads the trend
constexpr double low_confidence = 0.35;
constexpr double soon_days = 3;  // past its watering point, with little time left

std::string about_days(double days) {
  // Rounds to whole days and never below one: 0.3 reads "about a day", 2.6 reads "about 3 days".
  const long n = std::max(1L, std::lround(days));
  return n == 1 ? "about a day" : "about " + std::to_string(n) + " days";
}

// How a propagation method reads after "propagate it by".
std::string by_method(const std::string& method) {
  if (method == "cutting") return "cuttings";
  if (method == "leaf") return "leaf cuttings";
  if (method == "offset") return "offsets";
  if (method == "air_layering") return "air layering";
  // Unlisted methods, such as "division" or "seed", read as stored.
  return method;
}

}  // namespace

std::optional<health_trend> trend_of(const outlook_facts& facts) {
  if (!facts.vitality.score) return std::nullopt;
  const double per_day = facts.vitality.trend_per_day;
  // The daily trend times six, rounded: 1.5 points a day reads as 9 points.
  const long week = std::lround(std::abs(per_day) * 6);
  // The bound is strict on both sides, so exactly one point a day either way reads as stable.
  if (per_day > trend_step) {
    return health_trend{"improving", "Vitality is rising: up about " + std::to_string(week) +
                                         " points over the past week."};
  }
  if (per_day < -trend_step) {
    std::string cause;
    for (const auto& day : facts.recent_days) {
      // Any single recent day below the trigger names dry soil; cold is named only when no day was
      // dry.
      if (day.lowest_w < facts.trigger) cause = ", mostly from dry soil";
    }
    if (cause.empty()) {
      for (const auto& day : facts.recent_days) {
        if (day.temperature_c < facts.temp_min_c) cause = ", mostly from the cold";
      }
    }
    return health_trend{"declining", "Vitality is falling: down about " + std::to_string(week) +
                                         " points over the past week" + cause + "."};
  }
  return health_trend{"stable", "Vitality has held steady over the past week."};
}

std::optional<std::string> next_likely_risk(const outlook_facts& facts) {
  // Weather comes first and only outdoors; each check needs its forecast, and the heat check also
  // needs a known maximum.
  if (facts.outdoors && facts.forecast_low_c && *facts.forecast_low_c < facts.temp_min_c) {
    return "Cold nights ahead: the forecast falls below the coldest it tolerates. Bring it in or "
           "cover it.";
  }
  if (facts.outdoors && facts.forecast_high_c && facts.temp_max_c &&
      *facts.forecast_high_c > *facts.temp_max_c) {
    return "Hot days ahead: the forecast rises above the warmest it tolerates. Shade it and "
           "water deeply.";
  }
  if (facts.w < critical_w) return "Its soil is critically dry: water it today.";
  // days_until may give none; only a crossing within three days counts as a risk.
  if (const auto days = days_until(facts.w, critical_w, facts.rate_per_day, facts.trigger);
      days && *days <= soon_days) {
    return "Its soil runs critically dry in " + about_days(*days) + " unless it is watered.";
  }
  // Low confidence outranks light and the other slow harms below it.
  if (facts.watering_confidence < low_confidence) {
    return "Its watering estimate is uncertain: a soil check would sharpen it.";
  }
  if (facts.light && facts.light->verdict == "insufficient") {
    return "Too little light where it stands: expect slow, stretched growth.";
  }
  if (facts.light && facts.light->verdict == "excessive") {
    return "More light than it likes where it stands: watch for scorched leaves.";
  }
  if (facts.repotting_needed) {
    return "Roots may be filling the pot: it dries much faster than its species.";
  }
  if (facts.hungry) return "It has gone long without feeding: growth may slow and pale.";
  return std::nullopt;
}

std::optional<std::string> next_opportunity(const outlook_facts& facts) {
  // Propagation in season outranks a better place, which outranks the coming growing season.
  if (facts.propagate_by) {
    return "A good time to propagate it by " + by_method(*facts.propagate_by) +
           ": it roots best now.";
  }
  if (facts.placement) {
    return facts.placement->suggested_zone + " would give it the light it wants.";
  }
  if (facts.days_until_growth_resumes) {
    return "It starts growing again in " + about_days(*facts.days_until_growth_resumes) +
           ": feeding resumes then.";
  }
  return std::nullopt;
}

}  // namespace fernholt::model
