/*
 * Issues and checks HS256 JSON Web Tokens. Signing joins the fixed header and the claims as
 * base64url, then appends the HMAC of that text under the secret. Verifying splits the three parts
 * and checks the algorithm, then the signature, and only then the payload and its expiry.
 */
#include "security/tokens.h"

#include <chrono>

#include "security/base64url.h"
#include "security/crypto.h"

namespace fernholt::security {
namespace {

const std::string& encoded_header() {
  // Built once, so every token carries the same header text.
  static const std::string header = base64url_encode(R"({"alg":"HS256","typ":"JWT"})");
  return header;
}

double now_seconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string sign_token(const nlohmann::json& claims, std::string_view secret) {
  std::string signing_input = encoded_header();
  signing_input += '.';
  signing_input +=
      base64url_encode(claims.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  const std::string signature = base64url_encode(hmac_sha256(secret, signing_input));
  signing_input += '.';
  signing_input += signature;
  return signing_input;
}

result<nlohmann::json, token_failure> verify_token(std::string_view token,
                                                   std::string_view secret) {
  const std::size_t first = token.find('.');
  if (first == std::string_view::npos) return token_failure::malformed;
  const std::size_t second = token.find('.', first + 1);
  // Exactly two dots: one part, or three or more, is malformed.
  if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) {
    return token_failure::malformed;
  }

  // The header is read before the signature so that a token naming another algorithm ("none",
  // RS256 with our secret as a public key...) is refused outright, never reinterpreted.
  const auto header_text = base64url_decode(token.substr(0, first));
  if (!header_text) return token_failure::malformed;
  const auto header = nlohmann::json::parse(*header_text, nullptr, false);
  if (!header.is_object()) return token_failure::malformed;
  const auto alg = header.find("alg");
  if (alg == header.end() || !alg->is_string() || alg->get_ref<const std::string&>() != "HS256") {
    return token_failure::malformed;
  }

  const auto signature = base64url_decode(token.substr(second + 1));
  if (!signature) return token_failure::malformed;
  // The MAC covers header and payload exactly as received, so any re-encoding of either fails;
  // strict decoding makes a padded signature fail too.
  if (!equal_constant_time(*signature, hmac_sha256(secret, token.substr(0, second)))) {
    return token_failure::malformed;
  }

  const auto payload_text = base64url_decode(token.substr(first + 1, second - first - 1));
  if (!payload_text) return token_failure::malformed;
  auto claims = nlohmann::json::parse(*payload_text, nullptr, false);
  if (!claims.is_object()) return token_failure::malformed;
  const auto exp = claims.find("exp");
  if (exp != claims.end()) {
    if (!exp->is_number()) return token_failure::malformed;
    // Expiry is compared in fractional seconds and is inclusive: exp 1000 is already expired at
    // 1000.0. A token without exp never expires here.
    if (exp->get<double>() <= now_seconds()) return token_failure::expired;
  }
  return claims;
}

}  // namespace fernholt::security
