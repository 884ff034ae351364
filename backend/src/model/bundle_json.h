#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "model/bundle.h"

namespace fernholt::model {

// The one place that decides how a specimen's stored rows read as the model's input. `stored` is
// the document the store's query builds (see store.cpp): the specimen with its profile document
// and shadow, its room, its pot size, the owner's profile, the care logs, soil and air readings,
// weather hours and candidate catalogue rows. Missing or malformed values are left unknown,
// never an error: the model runs on what it has.
bundle bundle_from_stored(const nlohmann::json& stored);

// Many specimens of one owner from one document: the owner's parts as above at the top, each
// specimen's parts in `specimens`, with its `id`. Answers each specimen's id and bundle.
std::vector<std::pair<std::string, bundle>> bundles_from_stored(const nlohmann::json& stored);

// A watering's amount from its log: `details.amount_ml`, else a "420ml" note.
std::optional<double> logged_amount_ml(const nlohmann::json& details, const nlohmann::json& notes);

}  // namespace fernholt::model
