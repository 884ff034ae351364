/*
 * Stores an uploaded specimen photo and its optional thumbnail as new objects named by the current
 * millisecond, and removes them again when a later step fails. store_photo_objects writes the
 * photo first, then the thumbnail beside it, and a 409 on either moves to the next millisecond. A
 * thumbnail that fails takes its photo away with it, so no photo is left without the thumbnail it
 * came with. discard_photo_objects only logs what it could not remove.
 */
#include "functions/photo_objects.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "functions/photo_paths.h"
#include "functions/reply.h"
#include "http/log.h"

namespace fernholt::functions {
namespace {

// Two uploads of one specimen in the same millisecond are rare; this many in a row means
// something else is wrong, and the caller hears of it.
constexpr int name_attempts = 8;

storage::storage_result<storage::object_info> write_new(const invocation& call,
                                                        const function_context& context,
                                                        const std::string& path,
                                                        const photo_bytes& picture) {
  // The content type comes from the detected kind, since the name always ends in ".jpg".
  storage::write_options options;
  options.content_type = std::string(content_type_of(picture.kind));
  // A name is never reused for other bytes, so caching for a year is safe.
  options.cache_control = "max-age=31536000";
  return context.storage.write(call.caller,
                               storage::object_ref{std::string(specimen_photo_bucket), path},
                               picture.bytes, options);
}

// A 409 from the store is read as the name being taken already, which sends the loop on to the
// next millisecond.
bool name_taken(const storage::storage_error& failure) { return failure.status == 409; }

}  // namespace

result<photo_objects, api_error> store_photo_objects(const invocation& call,
                                                     const function_context& context,
                                                     std::string_view specimen_id,
                                                     const photo_upload& upload) {
  // Starts at the current time and each retry adds 1: starting at 1000, the names run from
  // 1000.jpg to 1007.jpg before the 409 refusal.
  long long milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  for (int attempt = 0; attempt < name_attempts; ++attempt, ++milliseconds) {
    photo_objects stored{
        {std::string(specimen_photo_bucket), photo_path(call.user_id, specimen_id, milliseconds)},
        std::nullopt};
    auto photo = write_new(call, context, stored.photo.path, upload.photo);
    if (!photo && name_taken(photo.failure())) continue;
    if (!photo) return storage_failure("store a specimen photo", photo.failure());
    if (!upload.thumb) return stored;

    const std::string thumb_path = thumb_path_for(stored.photo.path);
    auto thumb = write_new(call, context, thumb_path, *upload.thumb);
    if (thumb) {
      stored.thumb = storage::object_ref{std::string(specimen_photo_bucket), thumb_path};
      return stored;
    }
    // The photo is removed before the failure is judged, so a retry under the next name leaves no
    // earlier photo behind.
    discard_photo_objects(call, context, stored);
    if (!name_taken(thumb.failure())) {
      return storage_failure("store a specimen photo's thumbnail", thumb.failure());
    }
  }
  return coded_refusal(409, "photo_exists", "Photos of this specimen already have that name");
}

void discard_photo_objects(const invocation& call, const function_context& context,
                           const photo_objects& objects) {
  std::vector<std::string> paths{objects.photo.path};
  if (objects.thumb) paths.push_back(objects.thumb->path);
  auto removed = context.storage.remove(call.caller, std::string(specimen_photo_bucket), paths);
  std::string left;
  for (const std::string& path : paths) {
    // A path counts as gone only if the store's reply lists it; if the removal failed outright,
    // every path is logged along with the error code.
    const bool gone = removed && std::any_of(removed.value().begin(), removed.value().end(),
                                             [&](const auto& info) { return info.path == path; });
    if (!gone) left += " " + std::string(specimen_photo_bucket) + "/" + path;
  }
  if (left.empty()) return;
  http::log_line("functions: could not remove the photos of a failed upload:" + left +
                 (removed ? "" : " (" + removed.failure().code + ")"));
}

}  // namespace fernholt::functions
