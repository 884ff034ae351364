#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/care_profile.h"
#include "model/growth.h"
#include "model/light_fit.h"
#include "model/seasons.h"

namespace fernholt::model {

// Seconds since the Unix epoch, UTC. The model reads no clock: `now` arrives in the bundle.
using instant = std::int64_t;
inline constexpr double seconds_per_day = 86400.0;

enum class care_action { water, fertilize, repot, photo, other };

struct care_event {
  instant at = 0;
  care_action action = care_action::other;
  std::optional<double> amount_ml;  // a watering's logged amount, when known
};

// A soil moisture reading in percent: from a probe bound to the plant, or a hand check (the
// five finger-test levels).
struct soil_reading {
  instant at = 0;
  double percent = 0;
  bool by_hand = false;
};

// Air around the plant from a sensor bound to it or to its room.
struct air_reading {
  instant at = 0;
  std::optional<double> temperature_c;
  std::optional<double> humidity_pct;
  bool on_plant = false;  // a plant's own sensor rather than its room's
};

// One stored weather observation or forecast hour for the owner's place.
struct weather_sample {
  instant at = 0;
  std::optional<double> temperature_c;
  std::optional<double> humidity_pct;
  std::optional<double> precipitation_mm;
  std::optional<double> et0_mm;  // the weather service's own FAO-56 figure for the hour
};

enum class placement { indoor, outdoor };

// The specimen as the model reads it (its profile document and the rows it points at).
struct plant {
  std::string scientific_name;
  std::string genus;
  std::string family;
  std::optional<double> watering_interval_days;
  std::optional<double> fertilizing_interval_days;
  std::optional<double> photo_interval_days;
  std::optional<double> temp_min_c;
  std::optional<double> temp_max_c;
  std::optional<double> soil_min_pct;
  std::optional<double> soil_max_pct;
  std::string light_requirement;
  std::optional<double> pot_volume_l;
  std::optional<double> pot_diameter_cm;
  std::optional<double> soil_multiplier;  // drainage: 1.5 fast, 1 all-purpose, 0.7 retaining
  bool in_ground = false;
  placement place = placement::indoor;
  std::optional<std::vector<season>> dormant_seasons;  // as the profile lists them, if it does
  std::string room_light;                              // the room's light level, if known
  std::string facing;                                  // the room's window facing, if known
  std::string location_text;                           // the place it stands, by name
  instant created_at = 0;
  std::string disease_severity;    // the last diagnosis: none, mild, moderate, severe
  std::string doctor_health_word;  // a diagnosis's health word the model must not overrule
  std::string fertilizer_type;     // the feed its profile recommends, if any
  std::string fertilizer_npk;
  std::optional<double> height_cm;  // its size as last measured
  std::optional<double> leaf_count;
};

// The owner's place and switches.
struct owner {
  std::optional<double> latitude;
  std::string location_text;
  int utc_offset_s = 0;  // the owner's time zone at `now`, for local days
  bool seasonal_care = false;
  std::vector<zone> places;  // the owner's rooms and outdoor spots
};

struct bundle {
  instant now = 0;
  plant specimen;
  owner profile;
  std::vector<catalogue_entry> catalogue_matches;  // candidate rows by species, genus, family
  std::vector<care_event> care;                    // oldest first
  std::vector<soil_reading> soil;                  // oldest first
  std::vector<air_reading> air;                    // oldest first
  std::vector<weather_sample> weather;             // oldest first, forecast hours included
  std::vector<size_on_day> growth;                 // its growth snapshots, any order
};

}  // namespace fernholt::model
