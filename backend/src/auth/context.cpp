#include "auth/context.h"

namespace fernholt::auth {

auth_result<db::lease> borrow(const auth_context& context) {
  auto leased = context.database.acquire();
  if (!leased) return database_failure("borrow a connection", leased.failure());
  return std::move(leased).value();
}

bool is_loopback(std::string_view address) {
  if (address.starts_with("::ffff:")) address.remove_prefix(7);
  return address == "::1" || address.starts_with("127.");
}

}  // namespace fernholt::auth
