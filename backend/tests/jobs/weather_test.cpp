/*
 * Covers the weather job's helpers. place_of snaps coordinates to a shared place, and
 * forecast_address builds the forecast request for that place. forecast_hours turns the answer's
 * parallel hourly arrays into one JSON object per hour, and fetch_text performs the request.
 */
#include "jobs/weather.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace fernholt::jobs {
namespace {

TEST(WeatherPlace, RoundsToHundredthsSoNeighboursShareARequest) {
  EXPECT_EQ(place_of(52.5162, 13.3777), (weather_place{52.52, 13.38}));
  EXPECT_EQ(place_of(-33.8688, 151.2093), (weather_place{-33.87, 151.21}));
  // 52.514 rounds to 52.51 and 52.516 to 52.52, so points this close can still land in different
  // places.
  EXPECT_NE(place_of(52.514, 13.4), place_of(52.516, 13.4));
}

TEST(ForecastAddress, AsksForTheModelsHourlySeriesInUtc) {
  // Coordinates are always written with two decimals, so -13.4 becomes -13.40 and 1 becomes 1.00.
  EXPECT_EQ(forecast_address("https://api.open-meteo.com/v1/forecast", {52.52, -13.4}),
            "https://api.open-meteo.com/v1/forecast?latitude=52.52&longitude=-13.40"
            "&hourly=temperature_2m,relative_humidity_2m,precipitation,et0_fao_evapotranspiration"
            "&past_days=2&forecast_days=7&timezone=GMT");
  // A service address that already carries a query (a key, say) keeps it.
  EXPECT_TRUE(forecast_address("http://127.0.0.1:9/forecast?apikey=k", {1, 2})
                  .starts_with("http://127.0.0.1:9/forecast?apikey=k&latitude=1.00&"));
}

TEST(ForecastHours, ReadsEachHourWithItsValues) {
  // Each series is matched to the time array by index. A missing entry (as in the short humidity
  // array), a null or a non-numeric value becomes null, and each time gains ":00Z".
  const auto answer = nlohmann::json::parse(R"({
    "hourly": {
      "time": ["2026-12-17T00:00", "2026-12-17T01:00", "2026-12-17T02:00"],
      "temperature_2m": [3.5, -1, null],
      "relative_humidity_2m": [80, 85],
      "precipitation": [0, 0.4, 1.2],
      "et0_fao_evapotranspiration": [0.01, 0, "n/a"]
    }
  })");
  const auto hours = forecast_hours(answer);
  ASSERT_TRUE(hours) << hours.error_message();
  const nlohmann::json expected = nlohmann::json::parse(R"([
    {"at": "2026-12-17T00:00:00Z", "temperature": 3.5, "humidity": 80, "precipitation": 0,
     "et0": 0.01},
    {"at": "2026-12-17T01:00:00Z", "temperature": -1, "humidity": 85, "precipitation": 0.4,
     "et0": 0},
    {"at": "2026-12-17T02:00:00Z", "temperature": null, "humidity": null, "precipitation": 1.2,
     "et0": null}
  ])");
  EXPECT_EQ(hours.value(), expected);
}

TEST(ForecastHours, SkipsHoursWithoutAReadableTime) {
  // Only the first time is readable. Its hour keeps temperature 1, the value at the same index.
  const auto answer = nlohmann::json::parse(
      R"({"hourly": {"time": ["2026-12-17T00:00", 7, "yesterday"], "temperature_2m": [1, 2, 3]}})");
  const auto hours = forecast_hours(answer);
  ASSERT_TRUE(hours);
  ASSERT_EQ(hours.value().size(), 1U);
  EXPECT_EQ(hours.value()[0]["temperature"], 1);
}

TEST(ForecastHours, RefusesAnAnswerWithoutHourlyTimes) {
  // An answer without hourly.time is refused, and that includes an error object, an array and a
  // bare string.
  for (const char* text : {R"({"error": true, "reason": "Latitude must be in range"})",
                           R"({"hourly": {"temperature_2m": [1]}})", R"([1, 2])", R"("text")"}) {
    EXPECT_FALSE(forecast_hours(nlohmann::json::parse(text))) << text;
  }
}

TEST(FetchText, RefusesAddressesItCannotAsk) {
  // Refused: a non-http scheme, an address with no scheme, and one with no host.
  for (const char* address : {"ftp://example.com/forecast", "example.com/forecast", "http://"}) {
    EXPECT_FALSE(fetch_text(address, std::chrono::seconds(1))) << address;
  }
}

}  // namespace
}  // namespace fernholt::jobs
