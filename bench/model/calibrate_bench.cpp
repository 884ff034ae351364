// Times calibrate() on a plant with a full 60-day history: a probe reading every 15 minutes,
// its room's air every hour, waterings every five days and hand checks between them (indoors),
// or the same with hourly weather and a week of forecast (outdoors). Prints one JSON object:
// the per-call times in milliseconds against the 5 ms target.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/calibrate.h"

namespace {

using fernholt::model::bundle;
using fernholt::model::instant;
namespace model = fernholt::model;

constexpr instant day = 86400;

bundle history(bool outdoors) {
  bundle b;
  b.now = 1784116800;  // 2026-07-15 12:00 UTC
  b.specimen.scientific_name = "Monstera deliciosa";
  b.specimen.pot_volume_l = 3;
  b.specimen.pot_diameter_cm = 18;
  b.specimen.created_at = b.now - 400 * day;
  b.specimen.room_light = "medium";
  b.specimen.facing = "E";
  b.specimen.place = outdoors ? model::placement::outdoor : model::placement::indoor;
  b.profile.latitude = 52.5;
  b.profile.utc_offset_s = 7200;
  b.profile.seasonal_care = true;
  model::catalogue_entry genus;
  genus.name = "Monstera";
  genus.watering_interval_days = 7;
  genus.propagation_methods = {"cutting"};
  genus.propagation_seasons = {model::season::spring, model::season::summer};
  b.catalogue_matches = {genus};
  const instant start = b.now - 60 * day;
  double w = 1;
  for (instant t = start; t <= b.now; t += 900) {
    if ((t - start) % (5 * day) == 0) {
      b.care.push_back({t, model::care_action::water, std::nullopt});
      w = 1;
    }
    w -= 0.1 / 96;
    b.soil.push_back(
        {t, 10 + 80 * std::max(0.0, w) + std::sin(static_cast<double>(t) / 3000), false});
    if ((t - start) % (2 * day) == 43200) b.soil.push_back({t, 55, true});
    if (t % 3600 == 0) {
      b.air.push_back({t, 21 + 2 * std::sin(static_cast<double>(t) / 13751), 45.0, false});
    }
  }
  if (outdoors) {
    for (instant t = start; t <= b.now + 7 * day; t += 3600) {
      b.weather.push_back({t, 18 + 6 * std::sin(static_cast<double>(t) / 13751), 60.0,
                           (t / 3600) % 37 == 0 ? 2.0 : 0.0, 0.15});
    }
  }
  b.care.push_back({b.now - 30 * day, model::care_action::fertilize, std::nullopt});
  return b;
}

struct timing {
  double median;
  double p95;
};

timing time_calls(const bundle& b, int calls) {
  std::vector<double> ms;
  double keep = 0;
  for (int i = 0; i < calls; ++i) {
    const auto started = std::chrono::steady_clock::now();
    keep += model::calibrate(b).virtual_moisture;
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count());
  }
  if (keep < 0) std::puts("");  // keeps the calls from being optimised away
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2],
          ms[static_cast<std::size_t>(0.95 * static_cast<double>(ms.size() - 1))]};
}

}  // namespace

int main(int argc, char** argv) {
  const int calls = argc > 1 ? std::max(10, std::atoi(argv[1])) : 500;
  const bundle indoor = history(false);
  const bundle outdoor = history(true);
  time_calls(indoor, 20);  // warm-up
  const timing in = time_calls(indoor, calls);
  const timing out = time_calls(outdoor, calls);
  std::printf(
      "{\"calls\": %d, \"target_ms\": 5, \"readings\": %zu, \"indoor\": {\"median_ms\": %.3f, "
      "\"p95_ms\": %.3f}, \"outdoor\": {\"median_ms\": %.3f, \"p95_ms\": %.3f}}\n",
      calls, indoor.soil.size() + indoor.air.size(), in.median, in.p95, out.median, out.p95);
  return 0;
}
