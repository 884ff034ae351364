/*
 * Turns security::identify results into realtime identities, mapping every failure to one of two
 * client-facing refusal texts.
 */
#include "realtime/identity.h"

namespace fernholt::realtime {

std::string refusal_text(security::identity_failure failure) {
  // Any failure other than expired reads as "Invalid token".
  return failure == security::identity_failure::expired ? "Token has expired" : "Invalid token";
}

result<identity> identity_of(std::string_view token, const security::token_keys& keys) {
  auto who = security::identify(token, keys);
  if (!who) return error{refusal_text(who.failure())};
  return std::move(who).value();
}

}  // namespace fernholt::realtime
