/*
 * Matches a role against three fixed request roles, builds the error refusing any other, and
 * renders a caller's claims as JSON text.
 */
#include "db/claims.h"

#include <array>
#include <string_view>

namespace fernholt::db {

bool is_request_role(std::string_view role) {
  static constexpr std::array<std::string_view, 3> roles = {"anon", "authenticated",
                                                            "service_role"};
  for (auto known : roles) {
    if (role == known) return true;
  }
  return false;
}

db_error refused_role(const caller& who) {
  return db_error{"42501", "role \"" + who.role + "\" may not make requests", "", ""};
}

std::string claims_text(const caller& who) {
  // Compact output, with invalid UTF-8 replaced instead of throwing.
  return who.claims.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace fernholt::db
