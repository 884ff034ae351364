#include "auth/bearer.h"

#include <cctype>

namespace fernholt::auth {
namespace {

auth_error bad_jwt(std::string_view reason) {
  return auth_error{403,
                    "bad_jwt",
                    "invalid JWT: unable to parse or verify signature, " + std::string(reason),
                    {},
                    0};
}

std::string string_claim(const nlohmann::json& claims, const char* name) {
  const auto found = claims.find(name);
  return found != claims.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::optional<std::string_view> bearer_credential(std::string_view authorization) {
  static constexpr std::string_view scheme = "bearer ";
  if (authorization.size() <= scheme.size()) return std::nullopt;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(authorization[i])) != scheme[i]) {
      return std::nullopt;
    }
  }
  return authorization.substr(scheme.size());
}

auth_result<bearer> read_bearer(const http::request& incoming, const token_keys& keys) {
  const auto authorization = incoming.header("Authorization");
  const auto credential = authorization ? bearer_credential(*authorization) : std::nullopt;
  if (!credential) {
    return auth_error{
        401, "no_authorization", "This endpoint requires a valid Bearer token", {}, 0};
  }
  auto claims = verify_token(*credential, keys.secret);
  if (!claims) return bad_jwt(claims.error_message());
  bearer who{string_claim(claims.value(), "sub"), string_claim(claims.value(), "session_id")};
  if (string_claim(claims.value(), "role") != "authenticated" || who.user_id.empty() ||
      who.session_id.empty()) {
    return bad_jwt("the token is not a signed-in user's");
  }
  return who;
}

}  // namespace fernholt::auth
