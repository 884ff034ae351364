#pragma once

#include <optional>

#include "model/bundle.h"
#include "model/replay.h"
#include "model/shadow.h"

namespace fernholt::model {

// When and how this plant is best propagated, from its care profile: the seasons, the first
// method its kind is propagated by, what that method roots in, and how ready the plant is now
// (in season and not resting scores high).
std::optional<propagation_readiness> propagation_for(const care_profile& care,
                                                     const plant_constants& plant, instant now);

}  // namespace fernholt::model
