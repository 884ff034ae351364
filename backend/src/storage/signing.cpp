/*
 * Makes and checks HS256 tokens for signed object addresses, using a key derived once from the
 * backend secret. token() sets claims binding the token to "<bucket>/<path>" with an issue time
 * and an expiry. address() builds the path a client calls with that token, and check() refuses
 * expired tokens, tokens without exp, and tokens made for a different object.
 */
#include "storage/signing.h"

#include "security/base64url.h"
#include "security/crypto.h"
#include "security/tokens.h"

namespace fernholt::storage {

// The key is an HMAC-SHA256 of a fixed label under the backend secret, base64url-encoded. Tokens
// signed with the raw secret therefore do not verify here.
url_signer::url_signer(std::string_view backend_secret)
    : key_(security::base64url_encode(
          security::hmac_sha256(backend_secret, "fernholt storage: signed object addresses"))) {}

std::string url_signer::token(std::string_view bucket, std::string_view path,
                              std::chrono::seconds lifetime,
                              std::chrono::system_clock::time_point now) const {
  // Both times are whole seconds since the epoch. With issued = 1000 and a lifetime of 60 s, exp
  // is 1060.
  const auto issued =
      std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  const nlohmann::json claims = {{"url", std::string(bucket) + "/" + std::string(path)},
                                 {"iat", issued},
                                 {"exp", issued + lifetime.count()}};
  return security::sign_token(claims, key_);
}

std::string url_signer::address(std::string_view bucket, std::string_view path,
                                std::chrono::seconds lifetime,
                                std::chrono::system_clock::time_point now) const {
  // The bucket and path are joined as they are, without escaping, in the same "<bucket>/<path>"
  // form the url claim holds.
  return "/object/sign/" + std::string(bucket) + "/" + std::string(path) +
         "?token=" + token(bucket, path, lifetime, now);
}

storage_result<nothing> url_signer::check(std::string_view token, std::string_view bucket,
                                          std::string_view path) const {
  const auto claims = security::verify_token(token, key_);
  if (!claims) {
    // Only expiry gets its own message; every other verification failure gets the generic one.
    if (claims.failure() == security::token_failure::expired) {
      return storage_error{400, "InvalidJWT", "The signed address has expired"};
    }
    return storage_error{400, "InvalidJWT", "The signed address is not valid"};
  }
  // A token whose signature verifies but has no exp is refused, so a signed address cannot be made
  // to last forever.
  if (!claims.value().contains("exp")) {
    return storage_error{400, "InvalidJWT", "The signed address is not valid"};
  }
  const auto url = claims.value().find("url");
  // The url claim must be a string equal to exactly "<bucket>/<path>". A token for "b/a.jpg" does
  // not open "b/a.jpg.bak" or "b/a".
  if (url == claims.value().end() || !url->is_string() ||
      url->get<std::string>() != std::string(bucket) + "/" + std::string(path)) {
    return storage_error{400, "InvalidJWT", "The signed address is for another object"};
  }
  return nothing{};
}

}  // namespace fernholt::storage
