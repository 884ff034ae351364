#pragma once

#include <nlohmann/json.hpp>

namespace fernholt {

// An error answered to a client: the status and the JSON body in the shape the client library
// of that endpoint reads (auth, REST and functions each have their own). Raw causes go to the
// log, never into the body.
struct api_error {
  unsigned status;
  nlohmann::json body;
};

}  // namespace fernholt
