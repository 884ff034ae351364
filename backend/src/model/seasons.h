#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace fernholt::model {

enum class season { spring, summer, autumn, winter };

// A season word as the profile and the catalogue write it ("fall" is autumn); other words are
// no season.
std::optional<season> season_named(std::string_view word);
std::string_view season_word(season s);

// The owner's hemisphere, decided as the page decides it: the latitude's sign, else a southern
// country or city named in the location text.
bool southern_hemisphere(std::optional<double> latitude, std::string_view location_text);

// The season at a moment: meteorological seasons by UTC month, the opposite one in the south.
// The page uses the same rule, so the model and the page agree on when a plant rests.
season season_at(std::int64_t at, bool southern);

bool rests_at(const std::vector<season>& resting, std::int64_t at, bool southern);

// The first moment after `at` at which the plant no longer rests: the start of the next season
// outside `resting`. None when it rests all year or not at all at `at`.
std::optional<std::int64_t> rest_ends_after(const std::vector<season>& resting, std::int64_t at,
                                            bool southern);

}  // namespace fernholt::model
