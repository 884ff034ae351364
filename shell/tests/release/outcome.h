#pragma once

#include <string>

#include "common/result.h"

namespace fernholt::release::fixtures {

// Both halves of an answer as one printable text, so a failed comparison shows what came back.
inline std::string outcome(const result<std::string>& answer) {
  return answer ? "body: " + answer.value() : "error: " + answer.error_message();
}

}  // namespace fernholt::release::fixtures
