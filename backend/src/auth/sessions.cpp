/*
 * Opens, rotates, reads and ends sessions in the database, which only ever stores digests of
 * refresh tokens. start_session stores the digest of a fresh random token. refresh_statement
 * builds a chain of HMAC successors of the presented token and sends their digests in one
 * statement for the caller to run. refreshed_session then maps the statement's row back to the
 * matching clear-text successor. read_issued builds an issued_session from a row for both paths.
 */
#include "auth/sessions.h"

#include <array>

#include "security/base64url.h"
#include "security/crypto.h"

namespace fernholt::auth {
namespace {

constexpr std::size_t user_agent_limit = 512;

// Each refresh token's successor is derived from it with the server's secret, so the backend can
// hand the same successor to a second tab that refreshes with the same token, while only hashes
// are stored and nobody without the secret can predict a successor.
std::string successor_of(std::string_view token, std::string_view secret) {
  // base64url(HMAC-SHA256(secret, "refresh:" + token)); the same token and secret always yield the
  // same successor.
  return security::base64url_encode(security::hmac_sha256(secret, "refresh:" + std::string(token)));
}

// A session from the first row of a statement that answers its id in `id_column`, and its amr
// and user object in the two columns from `amr_column`.
issued_session read_issued(const db::rows& found, int id_column, int amr_column,
                           std::string refresh_token) {
  // The user column follows amr; its text is kept unchanged in user_text and also parsed, and
  // parsing throws on invalid JSON.
  const std::string_view user = found.value(0, amr_column + 1);
  return issued_session{std::string(found.value(0, id_column)),
                        nlohmann::json::parse(found.value(0, amr_column)),
                        nlohmann::json::parse(user), std::string(user), std::move(refresh_token)};
}

auth_error refresh_refused(std::string code, std::string message) {
  return auth_error{400, std::move(code), std::move(message), {}, 0};
}

}  // namespace

client_info client_of(const http::request& incoming) {
  client_info client;
  // A missing header gives an empty agent.
  const std::string_view agent = incoming.header("User-Agent").value_or("");
  // Truncated to 512 bytes before filtering, and each byte outside 0x20–0x7E (every byte of a
  // multi-byte UTF-8 character too) becomes '?', so the length never grows: "Mozilla\t5" becomes
  // "Mozilla?5".
  for (const char c : agent.substr(0, user_agent_limit)) {
    const auto byte = static_cast<unsigned char>(c);
    client.user_agent += byte >= 0x20 && byte < 0x7F ? c : '?';
  }
  client.ip = incoming.remote_address;
  return client;
}

auth_result<issued_session> start_session(db::connection& conn, std::string_view user_id,
                                          const client_info& client, std::string_view method) {
  // Only the digest goes to the database; the clear token reaches the client once, in the returned
  // session.
  std::string token = security::random_token();
  auto opened = run(conn, "start session",
                    "SELECT session_id, amr, user_document "
                    "FROM auth.start_session($1::uuid, $2, $3, $4::inet, $5)",
                    {std::string(user_id), security::secret_digest(token),
                     client.user_agent.empty() ? db::param() : db::param(client.user_agent),
                     client.ip.empty() ? db::param() : db::param(client.ip), std::string(method)});
  if (!opened) return opened.failure();
  // start_session's columns are id 0, amr 1 and user 2.
  return read_issued(opened.value(), 0, 1, std::move(token));
}

refresh_request refresh_statement(std::string_view refresh_token, std::string_view secret,
                                  std::chrono::seconds grace) {
  refresh_request made;
  // A text array literal such as {d1,d2,d3,d4}, cast by $2::text[].
  std::string hashes = "{";
  std::string previous(refresh_token);
  // Each successor is derived from the previous one (s1 = f(token), s2 = f(s1), up to s4), so a
  // second refresh with the same token reproduces the same chain.
  for (std::size_t i = 0; i < made.successors.size(); ++i) {
    made.successors[i] = successor_of(previous, secret);
    previous = made.successors[i];
    if (i > 0) hashes += ',';
    hashes += security::secret_digest(made.successors[i]);
  }
  hashes += '}';
  made.sql =
      "SELECT outcome, session_id, issued, amr, user_document "
      "FROM auth.refresh_session($1, $2::text[], $3::double precision)";
  // Grace is sent as whole seconds in text and cast to double precision.
  made.params = {security::secret_digest(refresh_token), hashes, std::to_string(grace.count())};
  return made;
}

auth_result<issued_session> refreshed_session(const refresh_request& request,
                                              const db::rows& found) {
  // Column 0 names the outcome; any value other than the three refusals is treated as success.
  const std::string_view kind = found.value(0, 0);
  if (kind == "not_found") {
    return refresh_refused("refresh_token_not_found",
                           "Invalid Refresh Token: Refresh Token Not Found");
  }
  if (kind == "session_expired") {
    return refresh_refused("session_expired", "Invalid Refresh Token: Session Expired");
  }
  if (kind == "reuse_detected") {
    return refresh_refused("refresh_token_already_used", "Invalid Refresh Token: Already Used");
  }
  // Column 2 is a 1-based index into the successors: 1 hands out successors[0] and 4 hands out
  // successors[3], while 0 or anything above 4 is an internal failure. stoul throws on non-numeric
  // text.
  const auto issued = std::stoul(std::string(found.value(0, 2)));
  if (issued < 1 || issued > request.successors.size()) {
    return internal_failure("refresh session", "successor out of range");
  }
  // On success, column 1 holds the session id, column 3 the amr and column 4 the user.
  return read_issued(found, 1, 3, request.successors[issued - 1]);
}

auth_result<nlohmann::json> session_user(db::connection& conn, std::string_view session_id,
                                         std::string_view user_id) {
  // The session must belong to this user and not be past not_after; a NULL not_after means it
  // never ends.
  auto found = run(conn, "read session user",
                   "SELECT auth.user_document(s.user_id) FROM auth.sessions s "
                   "WHERE s.id = $1::uuid AND s.user_id = $2::uuid "
                   "AND (s.not_after IS NULL OR s.not_after > now())",
                   {std::string(session_id), std::string(user_id)});
  if (!found) return found.failure();
  // No row and a NULL user document both read as an ended session.
  if (found.value().count() == 0 || !found.value().get(0, 0)) {
    return auth_error{
        403, "session_not_found", "Session from session_id claim in JWT does not exist", {}, 0};
  }
  return nlohmann::json::parse(found.value().value(0, 0));
}

auth_result<nothing> end_sessions(db::connection& conn, std::string_view user_id,
                                  std::string_view session_id, sign_out_scope scope) {
  // Indexed by the enum's value, so this order must match sign_out_scope: local 0, others 1,
  // global 2.
  static constexpr std::array<std::string_view, 3> scope_names = {"local", "others", "global"};
  // Every scope is limited to user_id; global falls to ELSE and deletes all of the user's
  // sessions, this one included.
  auto done = run(conn, "end sessions",
                  "DELETE FROM auth.sessions WHERE user_id = $1::uuid AND CASE $3 "
                  "  WHEN 'local' THEN id = $2::uuid "
                  "  WHEN 'others' THEN id <> $2::uuid "
                  "  ELSE true END",
                  {std::string(user_id), std::string(session_id),
                   std::string(scope_names[static_cast<std::size_t>(scope)])});
  if (!done) return done.failure();
  return nothing{};
}

}  // namespace fernholt::auth
