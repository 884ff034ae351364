// unsubscribe: {token} → {success: true}. Stops product-news e-mails for the account the token
// was made for. The page that calls it is public, so the caller may hold only the anonymous
// key: the token is the proof, and the record is written with the service role.
#include "db/transaction.h"
#include "functions/arguments.h"
#include "functions/catalogue.h"
#include "functions/reply.h"
#include "functions/unsubscribe_token.h"

namespace fernholt::functions {
namespace {

constexpr std::size_t user_agent_limit = 500;
constexpr std::string_view foreign_key_violation = "23503";

function_result run(const invocation& call, const function_context& context) {
  auto token = required_text(call.body, "token");
  if (!token) return token.failure();
  const auto owner = unsubscribe_token_owner(token.value(), context.secret);
  if (!owner) return refusal(400, "This unsubscribe link is not valid");

  db::param user_agent;
  if (const auto agent = call.request.header("User-Agent")) {
    user_agent = std::string(agent->substr(0, user_agent_limit));
  }
  auto conn = context.database.acquire();
  if (!conn) return database_fault("borrow a connection", conn.failure());
  bool account_gone = false;
  // The newest consent row decides; a second press of an old link adds nothing.
  auto recorded = db::in_transaction(
      *conn.value(), db::caller{"service_role", {{"role", "service_role"}}},
      [&](db::connection& tx) -> db::db_result<nothing> {
        auto inserted = tx.exec(
            "INSERT INTO public.consent_events "
            "  (user_id, purpose, marketing_granted, policy_version, source, user_agent) "
            "SELECT $1::uuid, 'marketing_email', false, 'marketing-1', 'unsubscribe', $2 "
            "WHERE coalesce((SELECT marketing_granted FROM public.consent_events "
            "                WHERE user_id = $1::uuid AND purpose = 'marketing_email' "
            "                ORDER BY recorded_at DESC LIMIT 1), true)",
            {*owner, user_agent});
        if (!inserted && inserted.failure().sqlstate == foreign_key_violation) {
          account_gone = true;
          return nothing{};
        }
        if (!inserted) return inserted.failure();
        return nothing{};
      });
  if (!recorded) return database_fault("record the unsubscribe", recorded.failure());
  if (account_gone) return refusal(400, "This unsubscribe link is not valid");
  return json_reply({{"success", true}});
}

}  // namespace

function_entry unsubscribe() { return {"unsubscribe", access::anyone, run}; }

}  // namespace fernholt::functions
