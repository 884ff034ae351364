#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "common/result.h"

namespace fernholt::jobs {

// A place weather is asked for, rounded to about a kilometre: users a few streets apart share
// one request and one cached answer.
struct weather_place {
  double latitude = 0;
  double longitude = 0;
  auto operator<=>(const weather_place&) const = default;
};
weather_place place_of(double latitude, double longitude);

// The forecast service's address for a place: hourly temperature, humidity, rain and FAO-56
// reference evapotranspiration, two past days and seven ahead, times in UTC.
std::string forecast_address(std::string_view service, const weather_place& place);

// The hours of a forecast answer as the backend stores them: [{at, temperature, humidity,
// precipitation, et0}], `at` an ISO instant in UTC. Hours without a time are skipped; missing
// or non-numeric values are null. An answer without hourly times is an error.
result<nlohmann::json> forecast_hours(const nlohmann::json& answer);

// GET `address` (http or https, certificates checked) and answers the body of a 200 reply. Every
// step shares one deadline.
result<std::string> fetch_text(const std::string& address, std::chrono::seconds deadline);

// Asks for a place's hours: fetches the forecast address and reads its hours.
using weather_source = std::function<result<nlohmann::json>(const weather_place&)>;
weather_source forecast_service(std::string service_address, std::chrono::seconds deadline);

// Remembers answers for a while, so that runs close together ask once per place. Failures are
// not remembered: the next run asks again.
class weather_cache {
 public:
  weather_cache(weather_source source, std::chrono::minutes fresh_for);
  result<nlohmann::json> hours(const weather_place& place);

 private:
  weather_source source_;
  std::chrono::minutes fresh_for_;
  std::mutex mutex_;
  std::map<weather_place, std::pair<std::chrono::steady_clock::time_point, nlohmann::json>> kept_;
};

}  // namespace fernholt::jobs
