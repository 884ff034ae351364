#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "auth/auth_error.h"
#include "common/result.h"
#include "http/message.h"
#include "http/router.h"

namespace fernholt::auth {

// Clients that send X-Supabase-Api-Version 2024-01-01 or later read the error code from `code`;
// older ones read `error_code` beside the numeric status in `code`.
bool wants_coded_errors(const http::request& incoming);
nlohmann::json error_body(const auth_error& failure, bool coded);

http::response reply_json(const http::request& incoming, unsigned status,
                          const nlohmann::json& body);
// The same with a body already written as JSON text.
http::response reply_json_text(const http::request& incoming, unsigned status, std::string body);
http::response reply_error(const http::request& incoming, const auth_error& failure);
// What the replies above read of a request (its API version), for a reply made after the
// handler returned.
http::request reply_request(const http::request& incoming);

// Sends a browser on (to a client's redirect address or a local page). The address can carry a
// code or tokens, so it is neither cached nor passed on as a referrer.
http::response browser_redirect(std::string_view location, unsigned status = 303);

// An endpoint's work: a response, or an error answered in the client's shape.
using outcome = result<http::response, auth_error>;
http::handler endpoint(std::function<outcome(const http::request&)> work);

// The request body as a JSON object (an empty body reads as {}), or 400 "bad_json".
result<nlohmann::json, auth_error> json_body(const http::request& incoming);

// A string member, or "" when it is absent, null or not a string.
std::string text_field(const nlohmann::json& body, std::string_view key);

}  // namespace fernholt::auth
