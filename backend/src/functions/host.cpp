/*
 * Dispatches calls by name to the registered functions. run finds the entry and identifies the
 * caller from the bearer. For user-only functions it also checks that the session is live. It then
 * parses the body and runs the function with the shared context, and invoke turns any failure into
 * a JSON error reply. Because the checks come in that order, an unknown name answers 404 before
 * any credentials are read, and a malformed body only counts once the caller has passed.
 */
#include "functions/host.h"

#include <algorithm>

#include "functions/arguments.h"
#include "functions/caller.h"
#include "functions/reply.h"

namespace fernholt::functions {
namespace {

// An access token outlives a revoked session by up to its lifetime; the session row says
// whether the person is still signed in.
result<bool, api_error> session_is_live(db::pool& database, const security::identity& who) {
  auto conn = database.acquire();
  if (!conn) return database_fault("borrow a connection", conn.failure());
  auto found = (*conn.value())
                   .exec(
                       "SELECT 1 FROM auth.sessions WHERE id = $1::uuid AND user_id = $2::uuid "
                       "AND (not_after IS NULL OR not_after > now())",
                       {who.session_id, who.user_id});
  if (!found) {
    // 22P02 is the PostgreSQL code for text that does not parse as a uuid; such ids name no
    // session, so the caller is simply not signed in rather than a database fault.
    if (found.failure().sqlstate == "22P02") return false;
    return database_fault("check the session", found.failure());
  }
  // One row only when the session belongs to this user and its not_after is unset or still in the
  // future.
  return found.value().count() == 1;
}

}  // namespace

// keys_ is kept as a reference, so the token keys must outlive the host.
host::host(std::vector<function_entry> functions, function_context context,
           const security::token_keys& keys)
    : functions_(std::move(functions)), context_(context), keys_(keys) {}

http::response host::invoke(const http::request& incoming) const {
  function_result answer = run(incoming);
  if (!answer) return http::response::json(answer.failure().status, answer.failure().body);
  return std::move(answer).value();
}

function_result host::run(const http::request& incoming) const {
  const std::string_view name = incoming.param("name");
  const auto entry = std::find_if(functions_.begin(), functions_.end(),
                                  [name](const function_entry& f) { return f.name == name; });
  if (entry == functions_.end()) return refusal(404, "Function not found");

  auto who = read_function_caller(incoming, keys_);
  if (!who) return who.failure();
  if (entry->who == access::user) {
    if (!who.value().is_user()) return refusal(401, "Unauthorized");
    auto live = session_is_live(context_.database, who.value());
    if (!live) return live.failure();
    if (!live.value()) return refusal(401, "Session not found");
  }

  auto body = read_body(incoming.body);
  if (!body) return body.failure();
  const invocation call{incoming,
                        std::move(body).value(),
                        who.value().caller,
                        who.value().user_id,
                        who.value().session_id,
                        request_origin(incoming, context_.settings.site_url)};
  return entry->run(call, context_);
}

}  // namespace fernholt::functions
