#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/bundle.h"

namespace fernholt::model {

// The air the model used for a day, and where it came from (the page words these sources).
struct air_used {
  double temperature_c = 21;
  double humidity_pct = 50;
  std::string source = "assumed";  // plant_sensor, zone_sensor, weather, weather_indoor_proxy
};

struct light_used {
  double foot_candles = 150;
  double photoperiod_hours = 12;
  double light_integral = 1.3;  // mol m⁻² d⁻¹
  std::string level;            // the room's level as given, empty when unknown
  std::string facing;
};

// One local day of the plant's surroundings.
struct day_environment {
  std::int64_t day = 0;         // local day number
  double evaporation_mm = 0.6;  // evaporative demand at the plant
  double demand = 1;            // against the demand its baseline interval assumes
  double rain_mm = 0;
  bool frozen = false;           // outdoors below 0 °C all day: nothing moves
  bool measured_demand = false;  // from weather or sensors rather than assumed
  air_used air;
  light_used light;
};

// Indoor evaporative demand, mm d⁻¹: the Penman–Monteith combination with still air (0.5 m/s)
// and a canopy resistance that rises as light falls (a Jarvis-type response, half-saturated at
// 100 µmol m⁻² s⁻¹); net radiation is the light's shortwave less what leaves reflect, walls
// being at air temperature.
double indoor_evaporation(double temperature_c, double humidity_pct, double foot_candles,
                          double photoperiod_hours);

// The demand a baseline interval assumes: a room at 21 °C and 50 % under 150 fc for 12 hours, or
// a temperate summer day outdoors for garden plants.
double baseline_evaporation(bool outdoor_baseline);

// The days from `first_day` to `last_day` (local day numbers, inclusive). Days past the data
// (the forecast's end) repeat the mean of the last week that had any.
std::vector<day_environment> environment_days(const bundle& b, std::int64_t first_day,
                                              std::int64_t last_day, bool outdoor_baseline);

}  // namespace fernholt::model
