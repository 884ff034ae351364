#include "auth/flows.h"

#include "security/crypto.h"

namespace fernholt::auth {
namespace {

std::string lifetime_seconds() {
  return std::to_string(std::chrono::seconds(flow_lifetime).count());
}

}  // namespace

auth_result<std::string> begin_provider_flow(db::connection& conn, std::string_view provider,
                                             std::string_view redirect_to,
                                             const std::optional<pkce_challenge>& pkce) {
  auto swept = run(conn, "sweep flows", "DELETE FROM auth.flow_state WHERE expires_at < now()");
  if (!swept) return swept.failure();
  std::string state = security::random_token();
  auto stored = run(
      conn, "begin flow",
      "INSERT INTO auth.flow_state (state_hash, provider, authentication_method, "
      "code_challenge, code_challenge_method, redirect_to, expires_at) "
      "VALUES ($1, $2, 'oauth', $3, $4, $5, "
      "        now() + make_interval(secs => $6::double precision))",
      {security::secret_digest(state), std::string(provider),
       pkce ? db::param(pkce->challenge) : db::param(),
       pkce ? db::param(pkce->method) : db::param(), std::string(redirect_to), lifetime_seconds()});
  if (!stored) return stored.failure();
  return state;
}

auth_result<std::optional<provider_flow>> find_provider_flow(db::connection& conn,
                                                             std::string_view state) {
  auto found = run(conn, "find flow",
                   "SELECT id, provider, redirect_to, code_challenge, code_challenge_method "
                   "FROM auth.flow_state WHERE state_hash = $1 AND expires_at > now()",
                   {security::secret_digest(state)});
  if (!found) return found.failure();
  const db::rows& rows = found.value();
  if (rows.count() == 0) return std::optional<provider_flow>();
  provider_flow flow{std::string(rows.value(0, 0)), std::string(rows.value(0, 1)),
                     std::string(rows.value(0, 2)), std::nullopt};
  if (rows.get(0, 3)) {
    flow.pkce = pkce_challenge{std::string(rows.value(0, 3)), std::string(rows.value(0, 4))};
  }
  return std::optional<provider_flow>(std::move(flow));
}

auth_result<nothing> end_flow(db::connection& conn, std::string_view flow_id) {
  auto done = run(conn, "end flow", "DELETE FROM auth.flow_state WHERE id = $1::uuid",
                  {std::string(flow_id)});
  if (!done) return done.failure();
  return nothing{};
}

auth_result<std::string> grant_code(db::connection& conn, std::string_view flow_id,
                                    std::string_view user_id) {
  std::string code = security::random_token();
  auto done = run(conn, "grant code",
                  "UPDATE auth.flow_state SET state_hash = NULL, auth_code_hash = $2, "
                  "user_id = $3::uuid, "
                  "expires_at = now() + make_interval(secs => $4::double precision) "
                  "WHERE id = $1::uuid",
                  {std::string(flow_id), security::secret_digest(code), std::string(user_id),
                   lifetime_seconds()});
  if (!done) return done.failure();
  return code;
}

auth_result<std::string> grant_link_code(db::connection& conn, std::string_view user_id,
                                         std::string_view method, const pkce_challenge& pkce,
                                         std::string_view redirect_to) {
  std::string code = security::random_token();
  auto done = run(conn, "grant link code",
                  "INSERT INTO auth.flow_state (auth_code_hash, provider, authentication_method, "
                  "code_challenge, code_challenge_method, user_id, redirect_to, expires_at) "
                  "VALUES ($1, 'email', $2, $3, $4, $5::uuid, $6, "
                  "        now() + make_interval(secs => $7::double precision))",
                  {security::secret_digest(code), std::string(method), pkce.challenge, pkce.method,
                   std::string(user_id), std::string(redirect_to), lifetime_seconds()});
  if (!done) return done.failure();
  return code;
}

auth_result<std::optional<code_grant>> take_code(db::connection& conn, std::string_view code) {
  // Deleted when taken: within the caller's transaction, which commits only when the exchange
  // succeeds, so a failed attempt (a wrong verifier) leaves the code to its rightful client.
  auto taken = run(conn, "take code",
                   "DELETE FROM auth.flow_state WHERE auth_code_hash = $1 "
                   "RETURNING user_id, authentication_method, coalesce(code_challenge, ''), "
                   "coalesce(code_challenge_method, ''), expires_at <= now()",
                   {security::secret_digest(code)});
  if (!taken) return taken.failure();
  const db::rows& rows = taken.value();
  if (rows.count() == 0 || !rows.get(0, 0)) return std::optional<code_grant>();
  return std::optional<code_grant>(
      code_grant{std::string(rows.value(0, 0)), std::string(rows.value(0, 1)),
                 pkce_challenge{std::string(rows.value(0, 2)), std::string(rows.value(0, 3))},
                 rows.value(0, 4) == "t"});
}

}  // namespace fernholt::auth
