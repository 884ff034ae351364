#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fernholt::model {

// One of the owner's places, as the light check reads it.
struct zone {
  std::string name;
  std::string key;  // a preset place's key, empty for a custom one
  bool outdoor = false;
  std::string light_level;  // low, medium, high, mixed or empty
  std::string facing;       // N, NE, … or empty
};

// The light a plant asks for, read from its free-text requirement by the page's own keyword
// rule (the earliest keyword decides), so the model and the page judge the same need. Rank 1 is
// low, 2 medium, 3 any bright class; none when no keyword occurs.
std::optional<int> light_rank(std::string_view requirement);

// A place's light out of 100: its level, else its window's facing (mirrored in the south), else
// a middling 55.
int light_budget(const zone& p, bool southern);

// The place's light tier (1 low, 2 medium, 3 bright); none for a place with neither a level
// nor a facing, whose light is unknown.
std::optional<int> light_tier(const zone& p, bool southern);

// The place a plant stands in: the first whose trimmed lower-case name, or key, is its location.
const zone* zone_named(const std::vector<zone>& places, std::string_view location);

struct lighting_assessment {
  std::string verdict;  // adequate, insufficient, excessive
  bool is_sufficient = true;
  std::string feedback;
};

struct placement_hint {
  std::string suggested_zone;
  std::string suggested_facing;  // empty when the place has none
  std::string current_zone;
  int current_score = 0;
  int suggested_score = 0;
  std::string required_tier;  // low, medium, bright
};

struct light_fit {
  std::optional<lighting_assessment> assessment;  // none when the need or the light is unknown
  std::optional<placement_hint> hint;             // none when it suits, or no place suits better
};

// The plant's light where it stands and a better place among the owner's others of the same
// kind (indoor or outdoor), by the rules of the collection's light check: too dim moves to the
// brightest place that meets the need, too bright to the dimmest place that fits.
light_fit fit_light(std::string_view requirement, std::string_view location,
                    const std::vector<zone>& places, bool southern);

}  // namespace fernholt::model
