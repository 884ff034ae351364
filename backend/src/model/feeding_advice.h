#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/bundle.h"
#include "model/care_profile.h"
#include "model/schedule.h"
#include "model/shadow.h"

namespace fernholt::model {

// The N-P-K ratio written in a fertiliser text: three numbers of up to three digits joined by
// dashes, colons or slashes, as "10-10-10" or "3:1:2"; none when the text has none.
std::optional<std::string> npk_in(const std::string& text);

// How to feed this plant: the feed its profile names (else one suited to its habit: a low-dose
// feed for plants that dry right out, a balanced liquid feed for the rest), how often the
// feeding schedule asks for it, and when not to.
fertilizer_recommendation advise_feeding(const plant& p, dry_habit habit, const feeding_plan& plan,
                                         const std::vector<season>& resting, bool southern,
                                         instant now);

}  // namespace fernholt::model
