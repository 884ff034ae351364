/*
 * Works out when a plant next needs water, food and a photo. plan_watering runs the replayed water
 * level forward one local day at a time, using the climate's rate at the learned correction and
 * adding forecast rain, until it reaches the trigger. It also rates how sure that answer is.
 * plan_feeding and next_photo count a fixed interval from the most recent matching care entry
 * found by latest, falling back to the specimen's creation time. Feeding can be paused by a
 * resting season or a recent repot.
 */
#include "model/schedule.h"

#include <algorithm>
#include <cmath>

#include "model/civil_time.h"

namespace fernholt::model {
namespace {

constexpr double default_feeding_days = 30;
constexpr double default_photo_days = 30;
constexpr instant rest_after_repot_s = 42 * 86400;  // roots settle before they are fed
constexpr int horizon_days = 120;

}  // namespace

watering_plan plan_watering(const climate& env, const replay_result& state, instant now) {
  const plant_constants& plant = env.plant();
  const double c = factor(state.learned);
  watering_plan plan;
  plan.rate_today = env.rate(now, c);

  double week = 0;
  for (int d = 0; d < 7; ++d) week += env.rate(now + d * 86400, c);
  const double mean_rate = week / 7;
  // Example: a trigger of 0.4 and a mean rate of 0.1 W per day give (1 − 0.4) / 0.1 = 6 days. A
  // zero rate gives 0 rather than dividing by zero.
  plan.interval_days = mean_rate > 0 ? (1 - plant.trigger) / mean_rate : 0;

  // Already at or below the trigger: report when it was crossed, or now if the replay recorded no
  // crossing.
  if (state.w <= plant.trigger) {
    plan.next = state.trigger_crossed_at.value_or(now);
  } else {
    double w = state.w;
    instant t = now;
    const instant end = now + static_cast<instant>(horizon_days) * 86400;
    const std::int64_t today = day_of(now, plant.utc_offset_s);
    // The loop stops after 120 days, so with no drying the plan has no next watering.
    while (t < end && !plan.next) {
      // Forecast rain for the days ahead (today's has fallen into the replay already).
      if (day_of(t, plant.utc_offset_s) > today) w = rained(w, env.on(t).rain_mm, plant.container);
      // The end of t's local day as a UTC instant. Each step covers the rest of one local day at
      // that day's rate.
      const instant day_end = (day_of(t, plant.utc_offset_s) + 1) * 86400 - plant.utc_offset_s;
      const double rate = env.rate(t, c);
      const double days = static_cast<double>(day_end - t) / seconds_per_day;
      if (const auto until = days_until(w, plant.trigger, rate, plant.trigger);
          until && *until <= days) {
        // The crossing falls inside this day, so it is placed that many seconds after t.
        plan.next = t + static_cast<instant>(std::llround(*until * seconds_per_day));
        break;
      }
      w = dry(w, rate, plant.trigger, days);
      t = day_end;
    }
  }

  // Both spreads are turned into days. Example: w_sd 0.3, mean rate 0.1, interval 6, variance 0.01
  // give 3 and 0.6, which makes sd_days ≈ 3.06 and confidence ≈ 1 − 3.06 / 6 ≈ 0.49.
  const double sd_state = mean_rate > 0 ? state.w_sd / mean_rate : 0;
  const double sd_factor = plan.interval_days * std::sqrt(state.learned.variance);
  const double sd_days = std::sqrt(sd_state * sd_state + sd_factor * sd_factor);
  // The divisor is at least one day, so very short intervals do not push the result far below zero
  // before clamping.
  plan.confidence = std::clamp(1 - sd_days / std::max(plan.interval_days, 1.0), 0.0, 1.0);
  plan.suggested_ml = refill_ml(plant.trigger, plant.container);
  return plan;
}

std::optional<instant> latest(const bundle& b, care_action action) {
  std::optional<instant> found;
  for (const auto& c : b.care) {
    // Entries dated after the bundle's now are ignored. Among equal times, the first one found is
    // kept.
    if (c.action == action && c.at <= b.now && (!found || c.at > *found)) found = c.at;
  }
  return found;
}

feeding_plan plan_feeding(const bundle& b, const climate& env) {
  feeding_plan plan;
  const auto& given = b.specimen.fertilizing_interval_days;
  // A missing or non-positive interval falls back to 30 days.
  plan.interval_days = given && *given > 0 ? *given : default_feeding_days;
  const instant from = latest(b, care_action::fertilize).value_or(b.specimen.created_at);
  plan.next = from + static_cast<instant>(std::llround(plan.interval_days * seconds_per_day));
  const plant_constants& plant = env.plant();
  std::optional<instant> paused = rest_ends_after(plant.resting, b.now, plant.southern);
  if (const auto repot = latest(b, care_action::repot);
      repot && *repot + rest_after_repot_s > b.now) {
    // The later of the two pauses wins. When there is no resting pause, value_or(0) lets the
    // repot's end stand.
    paused = std::max(paused.value_or(0), *repot + rest_after_repot_s);
  }
  plan.paused_until = paused;
  return plan;
}

std::optional<instant> next_photo(const bundle& b) {
  const auto& given = b.specimen.photo_interval_days;
  const double interval = given && *given > 0 ? *given : default_photo_days;
  const instant from = latest(b, care_action::photo).value_or(b.specimen.created_at);
  // Always has a value, because creation time stands in when no photo was ever logged.
  return from + static_cast<instant>(std::llround(interval * seconds_per_day));
}

}  // namespace fernholt::model
