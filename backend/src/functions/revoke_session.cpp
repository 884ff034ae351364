// revoke-session: {session_id} → {success: true}. Ends one of the caller's sessions; its refresh
// tokens go with it, so that device is signed out at its next refresh.
#include "functions/arguments.h"
#include "functions/catalogue.h"
#include "functions/reply.h"

namespace fernholt::functions {
namespace {

function_result run(const invocation& call, const function_context& context) {
  auto session_id = required_text(call.body, "session_id");
  if (!session_id) return session_id.failure();
  if (!is_uuid(session_id.value())) return refusal(400, "session_id is not a session id");
  auto conn = context.database.acquire();
  if (!conn) return database_fault("borrow a connection", conn.failure());
  // Only the caller's own sessions match; another user's id is answered like an unknown one.
  auto ended = (*conn.value())
                   .exec(
                       "DELETE FROM auth.sessions WHERE id = $1::uuid AND user_id = $2::uuid "
                       "RETURNING id",
                       {session_id.value(), call.user_id});
  if (!ended) return database_fault("end a session", ended.failure());
  if (ended.value().count() == 0) return refusal(404, "Session not found");
  return json_reply({{"success", true}});
}

}  // namespace

function_entry revoke_session() { return {"revoke-session", access::user, run}; }

}  // namespace fernholt::functions
