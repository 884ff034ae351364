#pragma once

#include <array>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "auth/query.h"
#include "http/message.h"

namespace fernholt::auth {

// Where a session was opened from, as the session list shows it.
struct client_info {
  std::string user_agent;  // printable ASCII, at most 512 bytes
  std::string ip;          // "" when unknown
};
client_info client_of(const http::request& incoming);

// A session as handed to the client: the refresh token in the clear (only its hash is kept).
struct issued_session {
  std::string session_id;
  nlohmann::json amr;
  nlohmann::json user;
  std::string user_text;  // the same object as the database wrote it, for the reply as it stands
  std::string refresh_token;
};

// `method` names how the person proved who they are ("password", "otp", "recovery", "oauth").
auth_result<issued_session> start_session(db::connection& conn, std::string_view user_id,
                                          const client_info& client, std::string_view method);

// Rotating a refresh token is one statement, which the token endpoint sends along with others
// (db::caller_batches): the statement, and the successors it may hand out.
struct refresh_request {
  std::string sql;
  std::vector<db::param> params;
  // The next tokens in the order they are issued: how far down a token's line of successors a
  // reuse within the grace period is followed.
  std::array<std::string, 4> successors;
};
refresh_request refresh_statement(std::string_view refresh_token, std::string_view secret,
                                  std::chrono::seconds grace);
// The rotation's outcome from the statement's rows. Errors as the client library knows them:
// "refresh_token_not_found", "refresh_token_already_used" (reuse after the grace period, which
// ends the session), "session_expired".
auth_result<issued_session> refreshed_session(const refresh_request& request,
                                              const db::rows& found);

// The user of a live session, or 403 "session_not_found" once it has ended.
auth_result<nlohmann::json> session_user(db::connection& conn, std::string_view session_id,
                                         std::string_view user_id);

enum class sign_out_scope { local, others, global };

// Ends this session, the user's other sessions, or all of them; their refresh tokens go with them.
auth_result<nothing> end_sessions(db::connection& conn, std::string_view user_id,
                                  std::string_view session_id, sign_out_scope scope);

}  // namespace fernholt::auth
