/*
 * Turns an issued session into what the client receives: signed access-token claims, the token
 * JSON, the full reply text with the user, or name/value pairs for a redirect fragment.
 * session_tokens reads the clock once and signs access_claims with the secret. session_body
 * appends the stored user text to those tokens. session_fragment reads back the members that
 * session_tokens wrote.
 */
#include "auth/session_reply.h"

#include <chrono>

namespace fernholt::auth {
namespace {

// Whole seconds since the Unix epoch from the system clock.
long long now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A null member counts as absent, so a user with "email": null gets "" in the token.
nlohmann::json member_or(const nlohmann::json& object, const char* key, nlohmann::json fallback) {
  const auto found = object.find(key);
  return found == object.end() || found->is_null() ? std::move(fallback) : *found;
}

}  // namespace

nlohmann::json access_claims(const issued_session& session, const config::settings& settings,
                             long long issued_at) {
  // exp = issued_at + lifetime; issued_at 1000 with a 3600 s lifetime gives exp 4600. `at("id")`
  // throws if the user object has no id.
  return {{"iss", settings.site_url + "/auth/v1"},
          {"sub", session.user.at("id")},
          {"aud", "authenticated"},
          {"exp", issued_at + settings.access_token_lifetime.count()},
          {"iat", issued_at},
          {"email", member_or(session.user, "email", "")},
          {"phone", ""},
          {"app_metadata", member_or(session.user, "app_metadata", nlohmann::json::object())},
          {"user_metadata", member_or(session.user, "user_metadata", nlohmann::json::object())},
          {"role", "authenticated"},
          {"aal", "aal1"},
          {"amr", session.amr},
          {"session_id", session.session_id},
          {"is_anonymous", false}};
}

nlohmann::json session_tokens(const issued_session& session, const config::settings& settings,
                              const security::token_keys& keys) {
  // One clock reading feeds both exp and expires_at, so the two always match.
  const long long issued_at = now_seconds();
  const nlohmann::json claims = access_claims(session, settings, issued_at);
  return {{"access_token", security::sign_token(claims, keys.secret)},
          {"token_type", "bearer"},
          {"expires_in", settings.access_token_lifetime.count()},
          {"expires_at", claims.at("exp")},
          {"refresh_token", session.refresh_token}};
}

// The user object goes into the reply as the database wrote it: taking it apart and writing it
// again would cost as much as the rest of the reply.
std::string session_body(const issued_session& session, const config::settings& settings,
                         const security::token_keys& keys) {
  // dump() of an object always ends in '}', and the tokens object is never empty, so dropping the
  // brace and adding ",\"user\":" plus the user text keeps the JSON valid as long as user_text is
  // one JSON value.
  std::string body = session_tokens(session, settings, keys).dump();
  body.pop_back();  // the closing brace
  body += ",\"user\":";
  body += session.user_text;
  body += '}';
  return body;
}

// Numbers are written as decimal text, and token_type is fixed rather than read from the tokens.
name_values session_fragment(const nlohmann::json& tokens, std::string_view type) {
  name_values pairs = {{"access_token", tokens.at("access_token").get<std::string>()},
                       {"expires_at", std::to_string(tokens.at("expires_at").get<long long>())},
                       {"expires_in", std::to_string(tokens.at("expires_in").get<long long>())},
                       {"refresh_token", tokens.at("refresh_token").get<std::string>()},
                       {"token_type", "bearer"}};
  // An empty type leaves the pair out, which is the provider sign-in case.
  if (!type.empty()) pairs.emplace_back("type", std::string(type));
  return pairs;
}

}  // namespace fernholt::auth
