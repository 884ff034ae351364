/*
 * Builds the auth endpoints' JSON and redirect responses so each reply has the error layout the
 * client expects and is never cached. wants_coded_errors reads the request's API version header,
 * and error_body chooses one of two error layouts from it. reply_json and reply_json_text also
 * echo the version back, and reply_error adds Retry-After to 429s. endpoint wraps an endpoint's
 * work so that a returned auth_error goes out through reply_error. reply_request copies just that
 * header, so a reply built after the handler returns keeps the same layout.
 */
#include "auth/reply.h"

#include <cctype>

namespace fernholt::auth {
namespace {

constexpr std::string_view api_version_header = "X-Supabase-Api-Version";
// The first version that reads codes from `code`; replies echo this value, not the client's own
// date.
constexpr std::string_view coded_errors_since = "2024-01-01";

// Checks only the NNNN-NN-NN digit shape, not whether the month or day exist, so "2024-13-99"
// passes and then compares as later than the cutoff.
bool is_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 4 || i == 7) continue;
    if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) return false;
  }
  return true;
}

}  // namespace

// A missing header, a value not shaped as a date, or an earlier date all mean the older layout;
// "2023-12-31" sorts before "2024-01-01" at the ninth character, so it gives false.
bool wants_coded_errors(const http::request& incoming) {
  const auto version = incoming.header(api_version_header);
  // Dates of one fixed format compare correctly as text.
  return version && is_date(*version) && *version >= coded_errors_since;
}

// Coded: {"code":"bad_json","msg":...}; older: {"code":400,"error_code":"bad_json","msg":...}.
nlohmann::json error_body(const auth_error& failure, bool coded) {
  nlohmann::json body;
  if (coded) {
    body = {{"code", failure.code}, {"msg", failure.message}};
  } else {
    body = {{"code", failure.status}, {"error_code", failure.code}, {"msg", failure.message}};
  }
  // The reasons go into both layouts and are keyed only by the code string.
  if (failure.code == "weak_password") {
    body["weak_password"] = {{"reasons", failure.weak_password_reasons}};
  }
  return body;
}

http::response reply_json(const http::request& incoming, unsigned status,
                          const nlohmann::json& body) {
  // No indentation, and the replace handler turns invalid UTF-8 in strings into U+FFFD instead of
  // throwing while the reply is being written.
  return reply_json_text(incoming, status,
                         body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

http::response reply_json_text(const http::request& incoming, unsigned status, std::string body) {
  auto made = http::response::text(status, std::move(body), "application/json; charset=utf-8");
  // Replies carry sessions and one-time secrets: never kept by caches.
  made.headers.emplace("Cache-Control", "no-store");
  if (wants_coded_errors(incoming)) {
    made.headers.emplace(std::string(api_version_header), std::string(coded_errors_since));
  }
  return made;
}

http::response reply_error(const http::request& incoming, const auth_error& failure) {
  auto made =
      reply_json(incoming, failure.status, error_body(failure, wants_coded_errors(incoming)));
  // A zero retry_after, or any other status, leaves the header out.
  if (failure.status == 429 && failure.retry_after > 0) {
    made.headers.emplace("Retry-After", std::to_string(failure.retry_after));
  }
  return made;
}

// Body, path and all other headers are dropped; only what wants_coded_errors reads survives.
http::request reply_request(const http::request& incoming) {
  http::request kept;
  if (const auto version = incoming.header(api_version_header)) {
    kept.headers.emplace(std::string(api_version_header), std::string(*version));
  }
  return kept;
}

http::response browser_redirect(std::string_view location, unsigned status) {
  auto moved = http::response::redirect(location, status);
  moved.headers.emplace("Cache-Control", "no-store");
  moved.headers.emplace("Referrer-Policy", "no-referrer");
  return moved;
}

http::handler endpoint(std::function<outcome(const http::request&)> work) {
  // On failure the error is answered in the client's layout; on success the response is moved out
  // of the result.
  return [work = std::move(work)](http::request& incoming) {
    auto done = work(incoming);
    if (!done) return reply_error(incoming, done.failure());
    return std::move(done).value();
  };
}

result<nlohmann::json, auth_error> json_body(const http::request& incoming) {
  if (incoming.body.empty()) return nlohmann::json::object();
  // With exceptions off, bad text gives a discarded value, which is not an object, so malformed
  // text and valid non-objects such as [] or 5 both get 400 bad_json.
  auto parsed = nlohmann::json::parse(incoming.body, nullptr, false);
  if (!parsed.is_object()) {
    return auth_error{400, "bad_json", "Could not parse request body as JSON", {}, 0};
  }
  return parsed;
}

std::string text_field(const nlohmann::json& body, std::string_view key) {
  const auto found = body.find(key);
  if (found == body.end() || !found->is_string()) return {};
  return found->get<std::string>();
}

}  // namespace fernholt::auth
