#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "model/shadow.h"

namespace fernholt::model {

// A moment as the page reads it: ISO 8601 in UTC, "2026-12-17T03:25:09Z".
std::string iso_time(instant at);

// The model's keys of the shadow document. Keys other writers own (the diagnosis, the lighting
// verdict from a photo, annotations) are not among them, so merging this over the stored
// document keeps theirs.
nlohmann::json shadow_document(const shadow& s);

}  // namespace fernholt::model
