#pragma once

#include "model/bundle.h"
#include "model/shadow.h"

namespace fernholt::model {

// The plant model: one specimen's shadow from everything it depends on. Pure and deterministic:
// it reads no clock, file or network, and the same bundle always gives the same shadow. It
// replays at most the last 60 days, so undoing a log gives back exactly the shadow from before.
shadow calibrate(const bundle& b);

}  // namespace fernholt::model
