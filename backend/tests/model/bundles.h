#pragma once

#include <random>

#include "model/bundle.h"

namespace fernholt::model::testing {

// 2026-07-15 12:00 UTC: midsummer in the north.
inline constexpr instant july_noon = 1784116800;
inline constexpr instant day_s = 86400;

// A houseplant at reference conditions: a 7-day catalogue genus in a 15 cm, 1.5 L pot of
// all-purpose mix, in a room of unknown light, with no sensors and no weather.
inline bundle reference_bundle(instant now = july_noon) {
  bundle b;
  b.now = now;
  b.specimen.scientific_name = "Testia plantae";
  b.specimen.pot_volume_l = 1.5;
  b.specimen.pot_diameter_cm = 15;
  b.specimen.created_at = now - 90 * day_s;
  catalogue_entry genus;
  genus.level = rank::genus;
  genus.name = "Testia";
  genus.watering_interval_days = 7;
  genus.habit = dry_habit::partly;
  genus.dormant_seasons = {season::winter};
  genus.propagation_methods = {"cutting"};
  genus.propagation_seasons = {season::spring, season::summer};
  genus.source = "test";
  b.catalogue_matches.push_back(genus);
  return b;
}

// Hourly room air from a sensor in the plant's room over the last `days` and the next week.
inline void add_room_air(bundle& b, double temperature_c, double humidity_pct, int days = 20) {
  for (instant t = b.now - days * day_s; t <= b.now; t += 3600) {
    b.air.push_back({t, temperature_c, humidity_pct, false});
  }
}

// Hourly outdoor weather: a steady ET₀ per day, optional rain per day.
inline void add_weather(bundle& b, double et0_per_day, double rain_per_day = 0, int days = 20) {
  for (instant t = b.now - days * day_s; t <= b.now + 7 * day_s; t += 3600) {
    b.weather.push_back({t, 20.0, 60.0, rain_per_day / 24, et0_per_day / 24});
  }
}

// A random but plausible plant and history: pot, soil, room, climate, waterings, hand checks.
inline bundle generated_bundle(unsigned seed) {
  std::mt19937 rng(seed);
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<>(lo, hi)(rng);
  };
  bundle b = reference_bundle(july_noon + static_cast<instant>(uniform(0, 365)) * day_s);
  b.specimen.pot_volume_l = uniform(0.2, 20);
  b.specimen.pot_diameter_cm = uniform(7, 35);
  const double soils[] = {0.7, 1.0, 1.5};
  b.specimen.soil_multiplier = soils[rng() % 3];
  b.catalogue_matches[0].watering_interval_days = uniform(2, 21);
  const char* lights[] = {"low", "medium", "high", "mixed", ""};
  b.specimen.room_light = lights[rng() % 5];
  b.profile.seasonal_care = rng() % 2 == 0;
  b.profile.latitude = uniform(-50, 60);
  b.profile.utc_offset_s = static_cast<int>(uniform(-10, 12)) * 3600;
  if (rng() % 2 == 0) {
    b.specimen.place = placement::outdoor;
    add_weather(b, uniform(0.5, 7), rng() % 3 == 0 ? uniform(0, 15) : 0);
  } else {
    add_room_air(b, uniform(15, 30), uniform(20, 80));
  }
  b.specimen.light_requirement = lights[rng() % 5];
  b.specimen.location_text = rng() % 2 == 0 ? "Office" : "Balcony";
  b.profile.places = {{"Office", "office", false, lights[rng() % 5], "E"},
                      {"Hallway", "hallway", false, "low", ""},
                      {"Sun Room", "", false, "", "S"},
                      {"Balcony", "balcony", true, "medium", ""}};
  b.specimen.height_cm = uniform(5, 80);
  for (int week = 1; week <= static_cast<int>(uniform(0, 9)); ++week) {
    b.growth.push_back(
        {b.now / day_s - week * 7, *b.specimen.height_cm / (1 + 0.02 * week), std::nullopt});
  }
  for (instant t = b.now - 50 * day_s; t < b.now;
       t += static_cast<instant>(uniform(2, 12) * day_s)) {
    b.care.push_back({t, care_action::water,
                      rng() % 3 == 0 ? std::optional<double>(uniform(50, 800)) : std::nullopt});
    if (rng() % 2 == 0) {
      b.soil.push_back({t + static_cast<instant>(uniform(1, 3) * day_s), uniform(10, 95), true});
    }
  }
  return b;
}

}  // namespace fernholt::model::testing
