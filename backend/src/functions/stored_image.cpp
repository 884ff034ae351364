/*
 * Writes a caller's JPEG to storage under a fresh name and returns where it went; a storage error
 * becomes an API error through storage_failure.
 */
#include "functions/stored_image.h"

#include <chrono>

#include "functions/reply.h"
#include "security/crypto.h"

namespace fernholt::functions {

result<storage::object_ref, api_error> store_new_image(const invocation& call,
                                                       const function_context& context,
                                                       std::string_view bucket, std::string jpeg) {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // The millisecond stamp plus a random token keep two names apart even when one user stores two
  // images in the same millisecond.
  storage::object_ref where{std::string(bucket), call.user_id + "/" + std::to_string(now.count()) +
                                                     "-" + security::random_token(6) + ".jpg"};
  storage::write_options options;
  options.content_type = "image/jpeg";
  options.cache_control = "max-age=31536000";
  auto written = context.storage.write(call.caller, where, std::move(jpeg), options);
  if (!written) return storage_failure("store an image", written.failure());
  return where;
}

}  // namespace fernholt::functions
