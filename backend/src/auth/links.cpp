/*
 * Stores and redeems one-time link tokens in auth.one_time_tokens. Only a digest of each token is
 * stored. The clear token goes back to the caller for the e-mail, and redeem_link digests the
 * presented token the same way to find its row. Issuing first deletes older tokens of the same
 * user and type, and redeeming deletes the row it finds, so each token works at most once.
 */
#include "auth/links.h"

#include "security/crypto.h"

namespace fernholt::auth {

auth_result<std::string> issue_link(db::connection& conn, const link_request& request) {
  // A "recovery" token lives 3600 seconds; every other type, "signup" included, lives 86400.
  const auto lifetime = request.token_type == "recovery"
                            ? std::chrono::seconds(recovery_link_lifetime)
                            : std::chrono::seconds(signup_link_lifetime);
  // The same DELETE also drops every expired token of any user, so the table is pruned each time a
  // link is issued.
  auto superseded = run(conn, "supersede links",
                        "DELETE FROM auth.one_time_tokens WHERE (user_id = $1::uuid AND "
                        "token_type = $2) OR expires_at < now()",
                        {request.user_id, request.token_type});
  if (!superseded) return superseded.failure();

  std::string token = security::random_token();
  auto stored =
      run(conn, "issue link",
          "INSERT INTO auth.one_time_tokens (user_id, token_type, token_hash, relates_to, "
          "code_challenge, code_challenge_method, redirect_to, expires_at) "
          "VALUES ($1::uuid, $2, $3, $4, $5, $6, $7, "
          "        now() + make_interval(secs => $8::double precision))",
          {request.user_id, request.token_type, security::secret_digest(token), request.sent_to,
           request.pkce ? db::param(request.pkce->challenge) : db::param(),
           request.pkce ? db::param(request.pkce->method) : db::param(), request.redirect_to,
           std::to_string(lifetime.count())});
  if (!stored) return stored.failure();
  return token;
}

auth_result<std::optional<link_request>> redeem_link(db::connection& conn, std::string_view token,
                                                     const std::vector<std::string>& accepted) {
  // Builds a PostgreSQL array literal without quoting, e.g. {"signup", "recovery"} becomes
  // "{signup,recovery}", so each accepted type must be a plain word.
  std::string types = "{";
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    if (i > 0) types += ',';
    types += accepted[i];
  }
  types += '}';
  // The row is deleted even when expired, and the last returned column says whether it was still
  // valid, so an expired token is used up and reported as absent.
  auto taken = run(conn, "redeem link",
                   "DELETE FROM auth.one_time_tokens WHERE token_hash = $1 "
                   "AND token_type = ANY($2::text[]) "
                   "RETURNING user_id, token_type, relates_to, code_challenge, "
                   "code_challenge_method, coalesce(redirect_to, ''), expires_at > now()",
                   {security::secret_digest(token), types});
  if (!taken) return taken.failure();
  const db::rows& rows = taken.value();
  // Column 6 is the expiry test, which PostgreSQL returns in text form as "t" for true.
  if (rows.count() == 0 || rows.value(0, 6) != "t") return std::optional<link_request>();
  // The proof key starts empty and is set below; redirect_to comes from the coalesce, so a missing
  // one reads as "".
  link_request redeemed{std::string(rows.value(0, 0)), std::string(rows.value(0, 1)),
                        std::string(rows.value(0, 2)), std::nullopt, std::string(rows.value(0, 5))};
  // The method column is read only when a challenge column was stored for the link.
  if (rows.get(0, 3)) {
    redeemed.pkce = pkce_challenge{std::string(rows.value(0, 3)), std::string(rows.value(0, 4))};
  }
  return std::optional<link_request>(std::move(redeemed));
}

}  // namespace fernholt::auth
