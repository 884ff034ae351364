// calibrate-specimen: {plantId, userId} → 202 {accepted: true}. Asks for one specimen's model
// state to be recomputed after a change the model reads (a care log, an edit, a diagnosis). The
// owner may ask, and so may a sitter while their grant from the owner is active and unexpired;
// `userId` names the owner (a sitter sends their guardian's id) and must match the specimen.
// Refusals are {error, code}: 400 "plant_id is required", 404 "Specimen not found", 403
// "Forbidden" — the texts the page recognises.
#include "functions/arguments.h"
#include "functions/catalogue.h"
#include "functions/reply.h"
#include "functions/specimen_access.h"

namespace fernholt::functions {
namespace {

// Where the model recomputes a specimen's state. This backend has no model yet, so a request is
// accepted and nothing is recomputed; the reply says accepted (202), never that anything changed.
result<nothing, api_error> recalibrate(const function_context& /*context*/,
                                       std::string_view /*specimen_id*/) {
  return nothing{};
}

bool names_other_owner(const nlohmann::json& body, const visible_specimen& specimen) {
  const auto user = body.find("userId");
  if (user == body.end() || user->is_null()) return false;
  return !user->is_string() || user->get_ref<const std::string&>() != specimen.owner_id;
}

function_result run(const invocation& call, const function_context& context) {
  auto plant = required_text(call.body, "plantId");
  if (!plant) return coded_refusal(400, "invalid_request", "plant_id is required");
  const std::string& plant_id = plant.value();
  // The row rules show a specimen to its owner and to a sitter with a live grant only.
  auto specimen = find_visible_specimen(call, context, plant_id);
  if (!specimen) return specimen.failure();
  if (names_other_owner(call.body, specimen.value())) {
    return coded_refusal(403, "forbidden", "Forbidden");
  }
  if (auto ran = recalibrate(context, plant_id); !ran) return ran.failure();
  return http::response::json(202, {{"accepted", true}});
}

}  // namespace

// Every refusal names its kind, whatever part of the backend it came from.
function_entry calibrate_specimen() {
  return {"calibrate-specimen", access::user,
          [](const invocation& call, const function_context& context) {
            return coded(run(call, context));
          }};
}

}  // namespace fernholt::functions
