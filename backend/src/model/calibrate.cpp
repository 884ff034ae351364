/*
 * Turns one specimen's bundle into its shadow. It resolves the care profile and fixes the plant's
 * constants: interval, trigger, drainage, pot, hemisphere, offset and resting seasons. It builds a
 * climate covering the replay start to 120 days ahead, replays the history from that start, and
 * plans watering and feeding from the replayed state. The shadow is then filled in a fixed order,
 * because later fields read earlier ones: stress and nutrition feed vitality, and vitality feeds
 * the status, growth and outlook facts.
 */
#include "model/calibrate.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "model/civil_time.h"
#include "model/environment.h"
#include "model/feeding_advice.h"
#include "model/light_fit.h"
#include "model/outlook.h"
#include "model/propagation.h"
#include "model/replay.h"
#include "model/schedule.h"
#include "model/status.h"

namespace fernholt::model {
namespace {

// The replay never starts earlier than 60 days before now; the start is clamped into this window
// below.
constexpr instant replay_window_s = 60 * 86400;
// Environment days are built this far past today, so the forward planning has climate to read.
constexpr int forward_days = 120;

// Rounds to the nearest multiple of step: 3.456 with step 0.1 becomes 34.56, rounds to 35, then
// scales back to about 3.5.
double round_to(double value, double step) { return std::round(value / step) * step; }

// The soil fraction at which this plant wants water: the species' own moisture band when the
// profile has one (only its ratio: probes and references use different scales), else its habit.
double trigger_of(const plant& p, const care_profile& care) {
  // Both bounds must be known, with the max positive so the division is defined. Min 30 and max 60
  // give 0.5; min 10 and max 80 give 0.125, which is clamped up to 0.2.
  if (p.soil_min_pct && p.soil_max_pct && *p.soil_max_pct > 0 && *p.soil_min_pct >= 0) {
    return std::clamp(*p.soil_min_pct / *p.soil_max_pct, 0.2, 0.7);
  }
  // Fallback by habit: 0.2 for dries_out, 0.4 for partly, 0.6 for evenly_moist.
  return trigger_for(care.entry.habit);
}

// The biggest of the reasons the interval differs from the species baseline, when one moves it
// by more than 15 %.
std::optional<std::string> interval_reason(const climate& env, const replay_result& state,
                                           const bundle& b) {
  const day_environment& today = env.on(b.now);
  const bool outdoors = b.specimen.place == placement::outdoor || b.specimen.in_ground;
  // For outdoor plants only, 5 mm or more of rain over the next three days wins outright, ahead of
  // any size comparison.
  if (outdoors) {
    double coming_rain = 0;
    for (int d = 1; d <= 3; ++d) coming_rain += env.on(b.now + d * 86400).rain_mm;
    if (coming_rain >= 5) return "rain in the forecast";
  }
  // Each influence is stored as a natural log, so factors above and below 1 compare by their
  // distance from zero. A positive log picks the faster text; a negative log picks the slower one.
  struct candidate {
    double log_size;
    const char* faster;
    const char* slower;
  };
  // The season candidate has an empty faster text, so a season factor above 1 that wins yields an
  // empty string rather than no reason.
  const candidate candidates[] = {
      {std::log(today.demand),
       outdoors ? "warm, dry weather" : "warmer, drier or brighter surroundings than usual",
       outdoors ? "cool, damp weather" : "cooler, more humid or dimmer surroundings than usual"},
      {std::log(env.season_factor(b.now)), "", "resting season"},
      {state.learned.log_factor, "learned from its own history: dries faster than its species",
       "learned from its own history: dries slower than its species"},
      {std::log(env.plant().container.geometry_factor), "small or shallow pot", "large, deep pot"},
      {std::log(env.plant().drainage), "fast-draining soil", "moisture-retaining soil"},
  };
  // Keeps the largest absolute log. The comparison is strict, so on a tie the earlier candidate
  // stays.
  const candidate* biggest = nullptr;
  for (const auto& c : candidates) {
    if (!biggest || std::abs(c.log_size) > std::abs(biggest->log_size)) biggest = &c;
  }
  // The threshold is ln(1.15), about 0.1398. A factor of 0.87 (ln about -0.139) falls just short
  // and gives no reason; 0.85 (ln about -0.163) passes.
  if (!biggest || std::abs(biggest->log_size) < std::log(1.15)) return std::nullopt;
  return std::string(biggest->log_size > 0 ? biggest->faster : biggest->slower);
}

// The forecast's extremes over the next three days, for plants that stand outside.
std::pair<std::optional<double>, std::optional<double>> forecast_extremes(const bundle& b) {
  std::optional<double> low;
  std::optional<double> high;
  for (const auto& w : b.weather) {
    // Only readings strictly after now, at most three days later, and carrying a temperature
    // count. With none, both extremes stay empty.
    if (w.at <= b.now || w.at > b.now + 3 * 86400 || !w.temperature_c) continue;
    // value_or seeds the first reading as both its own low and its own high.
    low = std::min(low.value_or(*w.temperature_c), *w.temperature_c);
    high = std::max(high.value_or(*w.temperature_c), *w.temperature_c);
  }
  return {low, high};
}

// Its sizes by local day: the snapshots, with today's as the profile gives it now.
std::vector<size_on_day> sizes_of(const bundle& b, std::int64_t today) {
  std::vector<size_on_day> sizes;
  for (const auto& s : b.growth) {
    // Any snapshot dated today is dropped, so today's entry comes only from the profile's current
    // height and leaf count, appended last.
    if (s.day != today) sizes.push_back(s);
  }
  sizes.push_back({today, b.specimen.height_cm, b.specimen.leaf_count});
  return sizes;
}

}  // namespace

shadow calibrate(const bundle& b) {
  const plant& p = b.specimen;
  const care_profile care = resolve_care(p.scientific_name, p.genus, p.family, b.catalogue_matches);

  plant_constants constants;
  // A positive interval on the specimen overrides the catalogue's; zero or negative falls back.
  // The same flag picks the care basis reported below.
  const bool own_interval = p.watering_interval_days && *p.watering_interval_days > 0;
  constants.interval_days =
      own_interval ? *p.watering_interval_days : care.entry.watering_interval_days;
  constants.trigger = trigger_of(p, care);
  // When the soil multiplier is unset or not positive, drainage is taken as 1, which is neutral.
  constants.drainage = p.soil_multiplier && *p.soil_multiplier > 0 ? *p.soil_multiplier : 1;
  constants.container = pot_of(p.pot_volume_l, p.pot_diameter_cm, constants.drainage, p.in_ground);
  constants.southern = southern_hemisphere(b.profile.latitude, b.profile.location_text);
  constants.utc_offset_s = b.profile.utc_offset_s;
  // Resting seasons are set only when the owner enables seasonal care. When they are left empty,
  // the resting check below is off.
  if (b.profile.seasonal_care) {
    constants.resting = p.dormant_seasons ? *p.dormant_seasons : care.entry.dormant_seasons;
  }

  // History starts when the plant was added, or earlier when care was logged for the time before.
  instant first_known = p.created_at;
  // The earliest of creation and any care or soil timestamp, then clamped into [now - 60 days,
  // now]. Future-dated logs cannot move the start past now, and old ones cannot reach beyond the
  // window.
  for (const auto& c : b.care) first_known = std::min(first_known, c.at);
  for (const auto& r : b.soil) first_known = std::min(first_known, r.at);
  const instant start = std::clamp(first_known, b.now - replay_window_s, b.now);
  // A start 60 days back gives first_day = today - 60 and last_day = today + 120, which is 181
  // environment days.
  const std::int64_t first_day = day_of(start, constants.utc_offset_s);
  const std::int64_t last_day = day_of(b.now, constants.utc_offset_s) + forward_days;
  const climate env(constants,
                    environment_days(b, first_day, last_day, care.entry.outdoor_baseline));

  // The order matters: replay reads the climate, and the watering plan reads the replayed state.
  const replay_result state = replay(b, env, start);
  const watering_plan watering = plan_watering(env, state, b.now);
  const feeding_plan feeding = plan_feeding(b, env);

  shadow out;
  out.calibrated_at = b.now;
  // w is on the same 0..1 scale as the trigger, so this gives a whole percent.
  out.virtual_moisture = std::round(state.w * 100);
  out.moisture_status = state.moisture_status;
  out.daily_depletion_percentage = round_to(watering.rate_today * 100, 0.1);
  out.depletion_source = state.depletion_source;
  out.observed = state.observed;
  out.depletion_correction_factor = round_to(factor(state.learned), 0.01);
  out.watering_confidence = round_to(watering.confidence, 0.01);
  out.current_watering_interval_days = round_to(watering.interval_days, 0.1);
  out.current_fertilizing_interval_days = feeding.interval_days;
  out.interval_change_reason = interval_reason(env, state, b);
  out.next_watering = watering.next;
  out.next_fertilizing = feeding.next;
  out.fertilize_paused_until = feeding.paused_until;
  out.next_photo = next_photo(b);
  out.last_watering = latest(b, care_action::water);
  out.last_fertilizing = latest(b, care_action::fertilize);
  out.critically_dry_since = state.critically_dry_since;
  out.suggested_water_ml = watering.suggested_ml;
  out.weather = env.on(b.now).air;
  out.light = env.on(b.now).light;
  // A specimen with its own interval reports "profile" as its basis instead of the catalogue rank.
  out.care_basis = own_interval ? care_basis_used{"profile", p.scientific_name, "its own profile"}
                                : care_basis_used{std::string(care_basis_word(care.basis)),
                                                  care.entry.name, care.entry.source};

  const bool resting =
      !constants.resting.empty() && rests_at(constants.resting, b.now, constants.southern);
  const instant last_feed = out.last_fertilizing.value_or(p.created_at);
  // Hungry means not resting and more than twice the feeding interval since the last feed, or
  // since creation if it was never fed. With an interval of 14 days and a feed 30 days ago, 30 >
  // 28, so the status is "depleted".
  const bool hungry = !resting && static_cast<double>(b.now - last_feed) / seconds_per_day >
                                      2 * feeding.interval_days;
  out.nutrition_status = hungry ? "depleted" : "normal";
  out.stress_modifier = stress_from_severity(p.disease_severity);

  day_condition usual;
  usual.temp_min_c = p.temp_min_c.value_or(care.entry.temp_min_c);
  usual.stress = out.stress_modifier;
  usual.nutrition = out.nutrition_status;
  usual.interval_days = constants.interval_days;
  const vitality_reading vitality = vitality_over(state.days, usual);
  out.vitality_score = vitality.score;
  out.status = status_word(vitality, state.w, constants.trigger);
  // The doctor's word overrides the computed status only for "diseased" or "dead".
  out.health_status = p.doctor_health_word == "diseased" || p.doctor_health_word == "dead"
                          ? p.doctor_health_word
                          : out.status;

  // Pots that dry much faster than their species, for a year and more, have usually filled
  // with roots.
  const auto repot = latest(b, care_action::repot);
  const instant settled_since = repot.value_or(p.created_at);
  // All four must hold: not in the ground, learned factor at least 1.6, confidence at least 0.5,
  // and a year or more since the last repot or since creation.
  out.repotting_needed = !p.in_ground && factor(state.learned) >= 1.6 &&
                         confidence(state.learned) >= 0.5 && b.now - settled_since >= 365 * 86400;
  out.propagation = propagation_for(care, constants, b.now);

  const light_fit light =
      fit_light(p.light_requirement, p.location_text, b.profile.places, constants.southern);
  out.lighting = light.assessment;
  out.placement = light.hint;
  out.fertilizer =
      advise_feeding(p, care.entry.habit, feeding, constants.resting, constants.southern, b.now);

  const std::int64_t today = day_of(b.now, constants.utc_offset_s);
  out.current_height_cm = p.height_cm;
  out.current_leaf_count = p.leaf_count;
  // The growth scale is the vitality score over 100, with an unknown score taken as 100, times
  // today's season factor.
  out.growth = project_growth(sizes_of(b, today), today, b.now,
                              vitality.score.value_or(100) / 100 * env.season_factor(b.now));

  outlook_facts facts;
  facts.vitality = vitality;
  // Takes the last seven replayed days, fewer when the replay is shorter.
  const std::size_t week = std::min<std::size_t>(state.days.size(), 7);
  facts.recent_days.assign(state.days.end() - static_cast<std::ptrdiff_t>(week), state.days.end());
  facts.w = state.w;
  facts.trigger = constants.trigger;
  facts.rate_per_day = watering.rate_today;
  facts.temp_min_c = usual.temp_min_c;
  facts.temp_max_c = p.temp_max_c;
  facts.outdoors = p.place == placement::outdoor || p.in_ground;
  std::tie(facts.forecast_low_c, facts.forecast_high_c) = forecast_extremes(b);
  facts.watering_confidence = out.watering_confidence;
  facts.repotting_needed = out.repotting_needed;
  facts.hungry = hungry;
  facts.light = out.lighting;
  facts.placement = out.placement;
  if (resting) {
    // A resume time is given only while resting, and only when an end to the rest is found.
    if (const auto resumes = rest_ends_after(constants.resting, b.now, constants.southern)) {
      facts.days_until_growth_resumes = static_cast<double>(*resumes - b.now) / seconds_per_day;
    }
  }
  // Propagation is offered as an opportunity only when its score reaches 0.8.
  if (out.propagation && out.propagation->score >= 0.8)
    facts.propagate_by = out.propagation->method;
  out.trend = trend_of(facts);
  out.next_likely_risk = next_likely_risk(facts);
  out.next_opportunity = next_opportunity(facts);
  return out;
}

}  // namespace fernholt::model
