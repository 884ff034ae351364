// calibrate-specimen: {plantId, userId} → 200 {success: true, vitality_score, last_calibration,
// shadow_state}. Recomputes one specimen's model state after a change the model reads (a care
// log, an undo, a soil check, an edit, a diagnosis) and answers once it is written. The
// owner may ask, and so may a sitter while their grant from the owner is active and unexpired;
// `userId` names the owner (a sitter sends their guardian's id) and must match the specimen.
// Refusals are {error, code}: 400 "plant_id is required", 404 "Specimen not found", 403
// "Forbidden" — the texts the page recognises.
#include "db/transaction.h"
#include "functions/arguments.h"
#include "functions/catalogue.h"
#include "functions/reply.h"
#include "functions/specimen_access.h"
#include "model/shadow_json.h"
#include "model/store.h"

namespace fernholt::functions {
namespace {

// The model reads the owner's sensors and weather and writes the specimen, which a sitter's own
// rights do not reach; the caller's right to ask was checked before this runs.
result<model::shadow, api_error> recalibrate(const function_context& context,
                                             std::string_view specimen_id) {
  auto conn = context.database.acquire();
  if (!conn) return database_fault("borrow a connection", conn.failure());
  auto ran = db::in_transaction(
      *conn.value(), db::caller{"service_role", {{"role", "service_role"}}},
      [&](db::connection& tx) { return model::recalibrate_specimen(tx, specimen_id); });
  if (!ran) {
    // Removed between the caller's look-up and this transaction.
    if (ran.failure().sqlstate == "P0002") {
      return coded_refusal(404, "specimen_not_found", "Specimen not found");
    }
    return database_fault("recalibrate a specimen", ran.failure());
  }
  return ran.value();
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
  auto ran = recalibrate(context, plant_id);
  if (!ran) return ran.failure();
  const model::shadow& written = ran.value();
  return json_reply(
      {{"success", true},
       {"vitality_score",
        written.vitality_score ? nlohmann::json(*written.vitality_score) : nlohmann::json(nullptr)},
       {"last_calibration", model::iso_time(written.calibrated_at)},
       {"shadow_state", model::shadow_document(written)}});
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
