/*
 * Builds one environment record per local day over a range and rates each day's evaporative demand
 * against a baseline. Outdoors it uses the weather hours: summed hourly reference
 * evapotranspiration when at least 18 hours carry it, else a daily estimate from temperatures and
 * humidity, else the baseline. Indoors it takes air from the plant's sensor, then the room's, then
 * outdoor humidity warmed to room temperature, with light from the room's level and window, and
 * evaporation from a Penman–Monteith form. Unmeasured days after the last measured one borrow the
 * mean of the last measured week.
 */
#include "model/environment.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "model/civil_time.h"
#include "model/et0.h"
#include "model/seasons.h"
#include "model/units.h"

namespace fernholt::model {
namespace {

constexpr double indoor_temperature_c = 21;
constexpr double reference_room_light_fc = 150;
constexpr double outdoor_baseline_mm = 3.5;
constexpr double light_half_saturation = 100;  // µmol m⁻² s⁻¹
constexpr double photoperiod_share = 0.8;      // of astronomical day length, for a room

struct day_samples {
  std::vector<double> temperature;
  std::vector<double> humidity;
  double rain = 0;
  double et0 = 0;
  int et0_hours = 0;
};

// Every call here is guarded by a non-empty check.
double mean(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

// A room's light from its level, nudged by the window it faces: toward the equator brighter,
// away from it dimmer. Unknown rooms are taken at the reference light, so they change nothing.
double room_foot_candles(const std::string& level, const std::string& facing, bool southern) {
  // Only the first character of the facing is read, case-sensitively. In the north, "medium"
  // facing "S..." gives 200 × 1.3 = 260, and "high" facing "N..." gives 700 × 0.7 = 490.
  double fc = reference_room_light_fc;
  if (level == "low") fc = 60;
  if (level == "medium" || level == "mixed") fc = 200;
  if (level == "high") fc = 700;
  if (facing.empty()) return fc;
  const char toward = southern ? 'N' : 'S';
  const char away = southern ? 'S' : 'N';
  if (facing.front() == toward) return fc * 1.3;
  if (facing.front() == away) return fc * 0.7;
  return fc;
}

// Indoors the vapour in the air is the outdoor air's, warmed to room temperature: a cold humid
// winter outside is a dry room inside.
double indoor_humidity_from(double outdoor_t, double outdoor_rh) {
  // The outdoor vapour pressure is saturation at the outdoor temperature times the RH. Dividing it
  // by saturation at 21 °C gives the indoor RH, held to 20..60 %.
  const double vapour = fao56::saturation_vapour_pressure(outdoor_t) * outdoor_rh / 100;
  return std::clamp(vapour / fao56::saturation_vapour_pressure(indoor_temperature_c) * 100, 20.0,
                    60.0);
}

}  // namespace

double indoor_evaporation(double temperature_c, double humidity_pct, double foot_candles,
                          double photoperiod_hours) {
  // The floor of 1 keeps the canopy resistance finite, since it divides by ppfd.
  const double ppfd = std::max(1.0, units::foot_candles_to_ppfd(foot_candles));
  const double dli = units::daily_light_integral(ppfd, photoperiod_hours);
  const double net_radiation = 0.77 * units::shortwave_from_light_integral(dli);
  const double vpd = fao56::saturation_vapour_pressure(temperature_c) *
                     (1 - std::clamp(humidity_pct, 0.0, 100.0) / 100);
  // At ppfd 100 the resistance is 140, twice its minimum of 70. Dimmer light raises it, so
  // evaporation falls.
  const double canopy_resistance = 70 * (1 + light_half_saturation / ppfd);
  return std::max(
      0.0, fao56::penman_monteith(
               temperature_c, net_radiation, 0.5, vpd, fao56::vapour_pressure_slope(temperature_c),
               fao56::psychrometric_constant(fao56::atmospheric_pressure(0)), canopy_resistance));
}

double baseline_evaporation(bool outdoor_baseline) {
  // Computed once, for a reference room: 21 °C, 50 % humidity, 150 fc and 12 hours of light.
  static const double room =
      indoor_evaporation(indoor_temperature_c, 50, reference_room_light_fc, 12);
  return outdoor_baseline ? outdoor_baseline_mm : room;
}

std::vector<day_environment> environment_days(const bundle& b, std::int64_t first_day,
                                              std::int64_t last_day, bool outdoor_baseline) {
  const int offset = b.profile.utc_offset_s;
  const bool southern = southern_hemisphere(b.profile.latitude, b.profile.location_text);
  const bool outdoors = b.specimen.place == placement::outdoor || b.specimen.in_ground;

  std::map<std::int64_t, day_samples> weather;
  for (const auto& w : b.weather) {
    // Hours are grouped by local day, using the owner's offset.
    auto& d = weather[day_of(w.at, offset)];
    if (w.temperature_c) d.temperature.push_back(*w.temperature_c);
    if (w.humidity_pct) d.humidity.push_back(*w.humidity_pct);
    // Negative precipitation or et0 counts as zero.
    if (w.precipitation_mm) d.rain += std::max(0.0, *w.precipitation_mm);
    if (w.et0_mm) {
      d.et0 += std::max(0.0, *w.et0_mm);
      ++d.et0_hours;
    }
  }
  std::map<std::int64_t, day_samples> plant_air;
  std::map<std::int64_t, day_samples> room_air;
  for (const auto& a : b.air) {
    // Readings from plant-mounted and room sensors are kept apart, so the plant's own sensor can
    // take priority.
    auto& d = (a.on_plant ? plant_air : room_air)[day_of(a.at, offset)];
    if (a.temperature_c) d.temperature.push_back(*a.temperature_c);
    if (a.humidity_pct) d.humidity.push_back(*a.humidity_pct);
  }

  const double base = baseline_evaporation(outdoor_baseline);
  std::vector<day_environment> days;
  std::vector<day_environment> measured;
  for (std::int64_t day = first_day; day <= last_day; ++day) {
    day_environment env;
    env.day = day;
    const civil_date date = civil_from_days(day);
    const int doy = day_of_year(date);
    const auto outside = weather.find(day);
    // A day counts as having weather only when it has at least one temperature.
    const bool has_weather = outside != weather.end() && !outside->second.temperature.empty();

    if (outdoors) {
      env.light.level = "outdoor";
      if (outside != weather.end()) env.rain_mm = outside->second.rain;
      if (outside != weather.end() && outside->second.et0_hours >= 18) {
        env.evaporation_mm = outside->second.et0;
        env.measured_demand = true;
      } else if (has_weather && outside->second.temperature.size() >= 6) {
        const auto& t = outside->second.temperature;
        fao56::day_weather dw;
        dw.t_min = *std::min_element(t.begin(), t.end());
        dw.t_max = *std::max_element(t.begin(), t.end());
        if (!outside->second.humidity.empty()) dw.rh_mean = mean(outside->second.humidity);
        dw.latitude_deg = b.profile.latitude.value_or(southern ? -40 : 45);
        dw.day_of_year = doy;
        env.evaporation_mm = fao56::reference_et(dw);
        env.measured_demand = true;
      } else {
        env.evaporation_mm = base;
      }
      if (has_weather) {
        env.air = {mean(outside->second.temperature),
                   outside->second.humidity.empty() ? 50 : mean(outside->second.humidity),
                   "weather"};
        // A day is frozen when even its warmest reading is below 0.
        env.frozen = *std::max_element(outside->second.temperature.begin(),
                                       outside->second.temperature.end()) < 0;
      }
    } else {
      const auto own = plant_air.find(day);
      const auto room = room_air.find(day);
      if (own != plant_air.end() && !own->second.temperature.empty()) {
        env.air.temperature_c = mean(own->second.temperature);
        env.air.source = "plant_sensor";
      } else if (room != room_air.end() && !room->second.temperature.empty()) {
        env.air.temperature_c = mean(room->second.temperature);
        env.air.source = "zone_sensor";
      }
      const bool own_humidity = own != plant_air.end() && !own->second.humidity.empty();
      const bool room_humidity = room != room_air.end() && !room->second.humidity.empty();
      if (own_humidity) {
        env.air.humidity_pct = mean(own->second.humidity);
      } else if (room_humidity) {
        env.air.humidity_pct = mean(room->second.humidity);
      } else if (has_weather && !outside->second.humidity.empty()) {
        env.air.humidity_pct =
            indoor_humidity_from(mean(outside->second.temperature), mean(outside->second.humidity));
        // The proxy label is set only when no sensor gave a temperature; a sensor's label is kept.
        if (env.air.source == "assumed") env.air.source = "weather_indoor_proxy";
      }
      // A day counts as measured when any sensor or the weather proxy informed the air.
      env.measured_demand = env.air.source != "assumed";
      env.light.level = b.specimen.room_light;
      env.light.facing = b.specimen.facing;
      env.light.foot_candles =
          room_foot_candles(b.specimen.room_light, b.specimen.facing, southern);
      env.light.photoperiod_hours =
          b.profile.latitude ? fao56::daylight_hours(*b.profile.latitude, doy) * photoperiod_share
                             : 12;
      env.evaporation_mm = indoor_evaporation(env.air.temperature_c, env.air.humidity_pct,
                                              env.light.foot_candles, env.light.photoperiod_hours);
    }
    env.light.light_integral = units::daily_light_integral(
        units::foot_candles_to_ppfd(env.light.foot_candles), env.light.photoperiod_hours);
    // Demand is evaporation over the baseline, held to 0.3..6: 7 mm over a 3.5 mm outdoor baseline
    // gives 2.
    env.demand = std::clamp(env.evaporation_mm / base, 0.3, 6.0);
    // Measured days are kept for the fallback. Unmeasured days before any measured one keep their
    // own estimate.
    if (env.measured_demand) {
      measured.push_back(env);
    } else if (!measured.empty()) {
      // Past the data: the last week that had any stands in, its rain excepted.
      const std::size_t from = measured.size() > 7 ? measured.size() - 7 : 0;
      double evaporation = 0;
      for (std::size_t i = from; i < measured.size(); ++i)
        evaporation += measured[i].evaporation_mm;
      const day_environment& latest = measured.back();
      env.evaporation_mm = evaporation / static_cast<double>(measured.size() - from);
      env.demand = std::clamp(env.evaporation_mm / base, 0.3, 6.0);
      // Only the air and the frost flag are copied; the day's own light stays.
      env.air = latest.air;
      env.frozen = latest.frozen;
    }
    days.push_back(env);
  }
  return days;
}

}  // namespace fernholt::model
