/*
 * Builds the replies the account functions return. refusal and coded_refusal shape the JSON error
 * body, and coded gives a kind to any error that lacks one. The fault helpers log the real cause
 * through http::log_line and hand back a bare 500. storage_failure chooses by status whether a
 * storage error is passed on or treated as a fault.
 */
#include "functions/reply.h"

#include <string>

#include "http/log.h"

namespace fernholt::functions {

api_error refusal(unsigned status, std::string_view message) {
  return api_error{status, {{"error", message}}};
}

api_error coded_refusal(unsigned status, std::string_view code, std::string_view message) {
  return api_error{status, {{"error", message}, {"code", code}}};
}

api_error coded(api_error failure) {
  if (failure.body.is_object() && !failure.body.contains("code")) {
    // Only an object body can take a key, so any other body is returned unchanged. Example: a 503
    // without a code gets internal_error, and a 404 gets refused.
    failure.body["code"] = failure.status >= 500 ? "internal_error" : "refused";
  }
  return failure;
}

result<http::response, api_error> coded(result<http::response, api_error> answer) {
  if (answer) return answer;
  return coded(answer.failure());
}

api_error database_fault(std::string_view during, const db::db_error& cause) {
  // Only the code and the primary message: PostgreSQL's detail line can quote row values.
  return internal_fault(during, cause.sqlstate + " " + cause.message);
}

api_error internal_fault(std::string_view during, std::string_view cause) {
  http::log_line("functions: " + std::string(during) + " failed: " + std::string(cause));
  return refusal(500, "Internal error");
}

api_error storage_failure(std::string_view during, const storage::storage_error& cause) {
  if (cause.status >= 500) return internal_fault(during, cause.code + " " + cause.message);
  return refusal(cause.status, cause.message);
}

http::response json_reply(const nlohmann::json& body) { return http::response::json(200, body); }

}  // namespace fernholt::functions
