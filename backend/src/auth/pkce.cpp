/*
 * Reads a client's PKCE challenge from a request and later checks a verifier against it. read_pkce
 * accepts both fields or neither, lowercases the method, which must be "s256" or "plain", and
 * validates the challenge text. verifier_matches compares either the verifier itself or the
 * base64url form of its SHA-256 digest against the stored challenge, in constant time.
 */
#include "auth/pkce.h"

#include <algorithm>
#include <cctype>

#include "security/base64url.h"
#include "security/crypto.h"

namespace fernholt::auth {
namespace {

// RFC 7636: 43 to 128 characters of the unreserved set, for verifiers and challenges alike.
bool is_pkce_text(std::string_view text) {
  // The length bounds are checked before scanning characters, so an over-long value is refused
  // without a scan.
  return text.size() >= 43 && text.size() <= 128 &&
         std::all_of(text.begin(), text.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' ||
                  c == '_' || c == '~';
         });
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return out;
}

}  // namespace

result<std::optional<pkce_challenge>, auth_error> read_pkce(std::string_view challenge,
                                                            std::string_view method) {
  if (challenge.empty() && method.empty()) return std::optional<pkce_challenge>();
  if (challenge.empty() || method.empty()) {
    return validation_failed("PKCE flow requires code_challenge and code_challenge_method");
  }
  // The method is compared case-insensitively, so "S256" is stored as "s256", the form
  // verifier_matches tests for.
  std::string normalised = lower(method);
  if (normalised != "s256" && normalised != "plain") {
    return validation_failed("code challenge method not supported");
  }
  // Checked after the method, so an unsupported method is reported even when the challenge is
  // malformed too.
  if (!is_pkce_text(challenge)) return validation_failed("invalid code_challenge");
  return std::optional<pkce_challenge>(
      pkce_challenge{std::string(challenge), std::move(normalised)});
}

bool verifier_matches(const pkce_challenge& expected, std::string_view verifier) {
  if (!is_pkce_text(verifier)) return false;
  // Any method other than "plain" is treated as s256; read_pkce stores no third value.
  if (expected.method == "plain")
    return security::equal_constant_time(verifier, expected.challenge);
  // The stored challenge must equal the base64url text of the verifier's SHA-256 digest, as the
  // client computed it when starting the flow.
  return security::equal_constant_time(security::base64url_encode(security::sha256(verifier)),
                                       expected.challenge);
}

}  // namespace fernholt::auth
