/*
 * Builds the JSON error bodies the REST layer answers with and picks HTTP statuses for database
 * failures. from_database decides in a fixed order: connection class 08 gets a fixed message, then
 * privilege error 42501 depends on the role, then a PTnnn code chosen by the function, and finally
 * the prefix table, which falls back to 400.
 */
#include "rest/errors.h"

#include <array>
#include <cctype>
#include <utility>

namespace fernholt::rest {
namespace {

// Empty text becomes JSON null, so absent details and hints show as null rather than "".
nlohmann::json text_or_null(std::string_view text) {
  return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(std::string(text));
}

// PostgreSQL error classes and codes by the status PostgREST answers for them; exact codes come
// before the classes that contain them.
unsigned status_for(std::string_view sqlstate) {
  // Scanned in order with starts_with, so the five-character codes must stay ahead of the
  // two-character classes. Example: "42P01" hits its own entry, while "23502" matches neither its
  // own entry nor any class and gets 400.
  static constexpr std::array<std::pair<std::string_view, unsigned>, 28> table = {{
      {"23503", 409}, {"23505", 409}, {"25006", 405}, {"42883", 404}, {"42P01", 404},
      {"42P17", 500}, {"53400", 500}, {"P0001", 400}, {"08", 503},    {"09", 500},
      {"0L", 403},    {"0P", 403},    {"25", 500},    {"28", 403},    {"2D", 500},
      {"38", 500},    {"39", 500},    {"3B", 500},    {"40", 500},    {"53", 503},
      {"54", 500},    {"55", 500},    {"57", 500},    {"58", 500},    {"F0", 500},
      {"HV", 500},    {"P0", 500},    {"XX", 500},
  }};
  for (const auto& [prefix, status] : table) {
    if (sqlstate.starts_with(prefix)) return status;
  }
  return 400;
}

// A function may choose the status itself with SQLSTATE 'PT' followed by three digits.
bool custom_status(std::string_view sqlstate, unsigned& status) {
  // Example: "PT418" gives 418. "PT099" fails the range check and "PTabc" fails the digit check,
  // and both then fall back to status_for.
  if (sqlstate.size() != 5 || !sqlstate.starts_with("PT")) return false;
  unsigned value = 0;
  for (char digit : sqlstate.substr(2)) {
    if (std::isdigit(static_cast<unsigned char>(digit)) == 0) return false;
    value = value * 10 + static_cast<unsigned>(digit - '0');
  }
  if (value < 100 || value > 599) return false;
  status = value;
  return true;
}

}  // namespace

api_error rest_error(unsigned status, std::string_view code, std::string_view message,
                     std::string_view details, std::string_view hint) {
  return api_error{status,
                   {{"code", std::string(code)},
                    {"message", std::string(message)},
                    {"details", text_or_null(details)},
                    {"hint", text_or_null(hint)}}};
}

// The message quotes the parameter's whole text and the column where reading stopped; the status
// is always 400.
api_error grammar_error(std::string_view what, std::string_view text, std::size_t column,
                        std::string_view details) {
  std::string message = "\"failed to parse " + std::string(what) + " (" + std::string(text) +
                        ")\" (line 1, column " + std::to_string(column) + ")";
  return rest_error(400, "PGRST100", message, details);
}

api_error from_database(const db::db_error& failure, bool anonymous) {
  // Tested before anything else, so connection errors never pass on the database's message, detail
  // or hint.
  if (failure.sqlstate.starts_with("08")) {
    return rest_error(503, "PGRST001", "Database client error. Retrying the connection.");
  }
  unsigned status = 400;
  if (failure.sqlstate == "42501") {
    // anonymous comes from the caller; an anonymous request gets 401 and any other gets 403.
    status = anonymous ? 401 : 403;
  } else if (!custom_status(failure.sqlstate, status)) {
    status = status_for(failure.sqlstate);
  }
  return rest_error(status, failure.sqlstate, failure.message, failure.detail, failure.hint);
}

}  // namespace fernholt::rest
