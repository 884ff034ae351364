/*
 * Turns a computed shadow into the JSON document that is merged over the stored shadow, and
 * formats instants as UTC ISO 8601 text. Small helpers map each optional part to JSON null when it
 * is absent, and some empty strings become null too, so every key is written with either a value
 * or null. shadow_document builds most of the body in one initializer and then adds
 * observed_depletion and propagation_readiness. Display rounding to whole numbers or one or two
 * decimals is done here, not in the model.
 */
#include "model/shadow_json.h"

#include <cmath>
#include <cstdio>

#include "model/civil_time.h"

namespace fernholt::model {
namespace {

// An absent instant is written as null rather than left out. The key is then still present and, in
// the merge store.cpp does, replaces any date stored earlier.
nlohmann::json moment(const std::optional<instant>& at) {
  return at ? nlohmann::json(iso_time(*at)) : nlohmann::json(nullptr);
}

// Works for any optional whose value nlohmann::json can build from, such as numbers, strings and
// vectors.
template <typename T>
nlohmann::json or_null(const std::optional<T>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// An empty string counts as absent here, so "" and a missing value both come out as null.
nlohmann::json text_or_null(const std::string& text) {
  return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
}

nlohmann::json lighting_json(const std::optional<lighting_assessment>& a) {
  if (!a) return nullptr;
  return {{"verdict", a->verdict}, {"is_sufficient", a->is_sufficient}, {"feedback", a->feedback}};
}

// Only suggested_facing goes through text_or_null. The zone names, scores and tier are written as
// they are, even when empty or zero.
nlohmann::json placement_json(const std::optional<placement_hint>& h) {
  if (!h) return nullptr;
  return {{"suggested_zone", h->suggested_zone},
          {"suggested_facing", text_or_null(h->suggested_facing)},
          {"current_zone", h->current_zone},
          {"current_score", h->current_score},
          {"suggested_score", h->suggested_score},
          {"required_tier", h->required_tier}};
}

// The recommendation itself is not optional, so this always yields an object. Only npk,
// seasonal_adjustment and is_liquid can be null inside it.
nlohmann::json fertilizer_json(const fertilizer_recommendation& f) {
  return {{"type", f.type},
          {"npk", or_null(f.npk)},
          {"frequency", f.frequency},
          {"is_paused", f.is_paused},
          {"seasonal_adjustment", or_null(f.seasonal_adjustment)},
          {"recommended_seasons", f.recommended_seasons},
          {"is_liquid", or_null(f.is_liquid)}};
}

// When a projection exists its projected_date is always present. Height and leaf count may still
// be null on their own.
nlohmann::json growth_json(const std::optional<growth_projection>& g) {
  if (!g) return nullptr;
  return {{"projected_height", or_null(g->projected_height)},
          {"projected_leaf_count", or_null(g->projected_leaf_count)},
          {"days_simulated", g->days_simulated},
          {"growth_confidence", g->growth_confidence},
          {"projected_date", iso_time(g->projected_at)}};
}

}  // namespace

// The day index times 86400 is subtracted to leave the seconds since that day's midnight, which
// are then split into hours, minutes and seconds. For example, 3661 seconds gives 3661/3600 = 1,
// 3661/60 % 60 = 1 and 3661 % 60 = 1, so the time reads 01:01:01.
std::string iso_time(instant at) {
  const std::int64_t day = day_of(at, 0);
  const civil_date date = civil_from_days(day);
  const std::int64_t second = at - day * 86400;
  // A four-digit year produces a 20-character string, well inside the buffer. snprintf truncates
  // anything longer instead of writing past the end.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", date.year, date.month,
                date.day, static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                static_cast<int>(second % 60));
  return text;
}

nlohmann::json shadow_document(const shadow& s) {
  // The weather and light figures are rounded by scaling, rounding and dividing. For example, a
  // temperature of 21.36 becomes 213.6, then 214, then 21.4. Humidity and foot-candles are rounded
  // to whole numbers and the DLI to two decimals.
  nlohmann::json doc = {
      {"status", s.status},
      {"health_status", s.health_status},
      {"moisture_status", s.moisture_status},
      {"virtual_moisture", s.virtual_moisture},
      {"daily_depletion_percentage", s.daily_depletion_percentage},
      {"depletion_source", s.depletion_source},
      {"depletion_correction_factor", s.depletion_correction_factor},
      {"watering_confidence", s.watering_confidence},
      {"current_watering_interval_days", s.current_watering_interval_days},
      {"current_fertilizing_interval_days", s.current_fertilizing_interval_days},
      {"interval_change_reason",
       s.interval_change_reason ? nlohmann::json(*s.interval_change_reason) : nullptr},
      {"next_care_events",
       {{"watering", moment(s.next_watering)},
        {"fertilizing", moment(s.next_fertilizing)},
        {"fertilize_paused_until", moment(s.fertilize_paused_until)},
        {"photo", moment(s.next_photo)}}},
      {"last_action_timestamps",
       {{"watering", moment(s.last_watering)}, {"fertilizing", moment(s.last_fertilizing)}}},
      {"critically_dry_since", moment(s.critically_dry_since)},
      {"repotting_needed", s.repotting_needed},
      {"suggested_water_ml", s.suggested_water_ml},
      {"nutrition_status", s.nutrition_status},
      {"stress_modifier", s.stress_modifier},
      {"last_simulation_weather",
       {{"temperature", std::round(s.weather.temperature_c * 10) / 10},
        {"humidity", std::round(s.weather.humidity_pct)},
        {"source", s.weather.source}}},
      {"last_light_budget",
       {{"facing",
         s.light.facing.empty() ? nlohmann::json(nullptr) : nlohmann::json(s.light.facing)},
        {"level", s.light.level.empty() ? nlohmann::json(nullptr) : nlohmann::json(s.light.level)},
        {"foot_candles", std::round(s.light.foot_candles)},
        {"photoperiod_hours", std::round(s.light.photoperiod_hours * 10) / 10},
        {"dli", std::round(s.light.light_integral * 100) / 100}}},
      {"care_profile_basis",
       {{"rank", s.care_basis.rank}, {"name", s.care_basis.name}, {"source", s.care_basis.source}}},
      {"last_calibrated_at", iso_time(s.calibrated_at)},
      {"lighting_assessment", lighting_json(s.lighting)},
      {"placement_hint", placement_json(s.placement)},
      {"health_trend", s.trend ? nlohmann::json{{"direction", s.trend->direction},
                                                {"observation", s.trend->observation}}
                               : nlohmann::json(nullptr)},
      {"foresight",
       {{"next_likely_risk", or_null(s.next_likely_risk)},
        {"next_opportunity", or_null(s.next_opportunity)}}},
      {"fertilizer_recommendation", fertilizer_json(s.fertilizer)},
      {"current_height", or_null(s.current_height_cm)},
      {"current_leaf_count", or_null(s.current_leaf_count)},
      {"growth_projection", growth_json(s.growth)},
  };
  // These four keys are camelCase, unlike the rest of the document. The rate is rounded to one
  // decimal and the confidence to two, so 0.876 is written as 0.88.
  doc["observed_depletion"] =
      s.observed ? nlohmann::json{{"ratePerDay", std::round(s.observed->rate_per_day * 10) / 10},
                                  {"confidence", std::round(s.observed->confidence * 100) / 100},
                                  {"sampleCount", s.observed->sample_count},
                                  {"spanHours", std::round(s.observed->span_hours)}}
                 : nlohmann::json(nullptr);
  // When there is no propagation data the key is still set to null, so the merge overwrites any
  // readiness stored by an earlier calibration.
  if (s.propagation) {
    const auto& p = *s.propagation;
    doc["propagation_readiness"] = {{"optimal_seasons", p.optimal_seasons},
                                    {"method", p.method},
                                    {"substrate", p.substrate},
                                    {"environment", p.environment},
                                    {"temperature", p.temperature_c},
                                    {"estimated_days", p.estimated_days},
                                    {"score", p.score},
                                    {"reason", p.reason}};
  } else {
    doc["propagation_readiness"] = nullptr;
  }
  return doc;
}

}  // namespace fernholt::model
