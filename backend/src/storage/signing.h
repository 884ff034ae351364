#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "storage/store.h"

namespace fernholt::storage {

// Tokens of signed addresses: HS256 over {url: "<bucket>/<path>", iat, exp} with a key made from
// the backend's secret for this one use, so that a signed address can never pass for an access
// token or the other way round.
class url_signer {
 public:
  explicit url_signer(std::string_view backend_secret);

  [[nodiscard]] std::string token(std::string_view bucket, std::string_view path,
                                  std::chrono::seconds lifetime,
                                  std::chrono::system_clock::time_point now) const;

  // The address relative to /storage/v1 that serves the object with that token. The path is
  // left as it is: the client encodes the whole address.
  [[nodiscard]] std::string address(std::string_view bucket, std::string_view path,
                                    std::chrono::seconds lifetime,
                                    std::chrono::system_clock::time_point now) const;

  // Accepts a token this signer made for exactly this object that has not expired.
  [[nodiscard]] storage_result<nothing> check(std::string_view token, std::string_view bucket,
                                              std::string_view path) const;

 private:
  std::string key_;
};

}  // namespace fernholt::storage
