// delete-specimen-photo: {imageId} → {success: true, coverUrl, storageRemoved, photoLogRemoved}.
// Removes one of the caller's plant_images rows, the photo and thumbnail objects it names, and
// the "photo" care-log entry that recorded it (the one whose details.frame_url is the photo's
// address). When the photo was the specimen's cover, the newest remaining photo becomes the
// cover, or none. `coverUrl` is the cover afterwards; `storageRemoved` says whether the photo's
// object was removed (an address outside the specimen's folder names nothing to remove);
// `photoLogRemoved` is the removed care log's id or null. Refusals are {error, code}.
//
// The rows go in one transaction, and the objects are removed before it commits: should removing
// them fail, the rows stay as they were. The transaction runs on a connection of its own, since
// the storage borrows one from the pool meanwhile and holding a pooled one while waiting for
// another can starve the pool.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "db/transaction.h"
#include "functions/arguments.h"
#include "functions/catalogue.h"
#include "functions/photo_paths.h"
#include "functions/reply.h"
#include "functions/storage_address.h"
#include "http/log.h"

namespace fernholt::functions {
namespace {

struct removal {
  bool found = false;
  std::optional<std::string> cover;
  bool storage_removed = false;
  std::optional<std::string> photo_log;
};

std::optional<std::string> text_or_null(const db::rows& rows) {
  if (rows.count() == 0) return std::nullopt;
  const auto value = rows.get(0, 0);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// The photo's object and its thumbnail, when the address names them in the specimen's folder;
// nothing outside that folder is the photo's to take along.
std::vector<std::string> photo_paths(const std::string& url, const std::string& user_id,
                                     const std::string& specimen_id) {
  const auto object = object_of_address(url);
  if (!object || object->bucket != specimen_photo_bucket ||
      !in_specimen_folder(object->path, user_id, specimen_id)) {
    return {};
  }
  std::vector<std::string> paths{object->path};
  if (std::string thumb = thumb_path_for(object->path); thumb != object->path) {
    paths.push_back(std::move(thumb));
  }
  return paths;
}

db::db_result<nothing> remove_rows(db::connection& tx, const std::string& specimen_id,
                                   const std::string& url, removal& done) {
  auto log = tx.exec(
      "WITH gone AS (DELETE FROM public.care_logs WHERE specimen_id = $1::uuid "
      "  AND action_type = 'photo' AND details->>'frame_url' = $2 RETURNING id, created_at) "
      "SELECT id::text FROM gone ORDER BY created_at DESC LIMIT 1",
      {specimen_id, url});
  if (!log) return log.failure();
  done.photo_log = text_or_null(log.value());

  auto repicked = tx.exec(
      "UPDATE public.specimens_v4 SET image_url = (SELECT p.image_url FROM public.plant_images p "
      "  WHERE p.specimen_id = $1::uuid ORDER BY p.taken_at DESC, p.id DESC LIMIT 1) "
      "WHERE id = $1::uuid AND image_url = $2 RETURNING image_url",
      {specimen_id, url});
  if (!repicked) return repicked.failure();
  if (repicked.value().count() == 1) {
    done.cover = text_or_null(repicked.value());
    return nothing{};
  }
  auto cover =
      tx.exec("SELECT image_url FROM public.specimens_v4 WHERE id = $1::uuid", {specimen_id});
  if (!cover) return cover.failure();
  done.cover = text_or_null(cover.value());
  return nothing{};
}

result<removal, api_error> remove_photo(const invocation& call, const function_context& context,
                                        const std::string& image_id) {
  auto conn = context.database.connect_another();
  if (!conn) return database_fault("open a connection", conn.failure());
  removal done;
  std::optional<api_error> storage_refused;
  std::vector<std::string> objects_gone;
  auto removed = db::in_transaction(
      *conn.value(), call.caller, [&](db::connection& tx) -> db::db_result<nothing> {
        auto row = tx.exec(
            "DELETE FROM public.plant_images WHERE id = $1::uuid "
            "RETURNING specimen_id::text, image_url",
            {image_id});
        if (!row) return row.failure();
        if (row.value().count() == 0) return nothing{};
        done.found = true;
        const std::string specimen_id(row.value().value(0, 0));
        const std::string url(row.value().value(0, 1));
        if (auto rows = remove_rows(tx, specimen_id, url, done); !rows) return rows;

        const std::vector<std::string> paths = photo_paths(url, call.user_id, specimen_id);
        if (paths.empty()) return nothing{};
        auto objects =
            context.storage.remove(call.caller, std::string(specimen_photo_bucket), paths);
        if (!objects) {
          storage_refused = storage_failure("remove a specimen photo", objects.failure());
          return db::db_error{"P0001", "the photo's objects were not removed", "", ""};
        }
        for (const storage::object_info& info : objects.value()) objects_gone.push_back(info.path);
        done.storage_removed =
            std::find(objects_gone.begin(), objects_gone.end(), paths[0]) != objects_gone.end();
        return nothing{};
      });
  if (storage_refused) return *storage_refused;
  if (!removed) {
    // Only the commit can fail after the objects went; the rows then name photos that are gone.
    for (const std::string& path : objects_gone) {
      http::log_line("functions: a photo's rows outlived its removed object " +
                     std::string(specimen_photo_bucket) + "/" + path);
    }
    return database_fault("delete a specimen photo", removed.failure());
  }
  if (!done.found) return coded_refusal(404, "photo_not_found", "Photo not found");
  return done;
}

function_result run(const invocation& call, const function_context& context) {
  auto image_id = required_text(call.body, "imageId");
  if (!image_id) return coded_refusal(400, "invalid_request", "imageId is required");
  if (!is_uuid(image_id.value())) return coded_refusal(404, "photo_not_found", "Photo not found");
  auto done = remove_photo(call, context, image_id.value());
  if (!done) return done.failure();
  const removal& gone = done.value();
  return json_reply(
      {{"success", true},
       {"coverUrl", gone.cover ? nlohmann::json(*gone.cover) : nlohmann::json()},
       {"storageRemoved", gone.storage_removed},
       {"photoLogRemoved", gone.photo_log ? nlohmann::json(*gone.photo_log) : nlohmann::json()}});
}

}  // namespace

// Every refusal names its kind, whatever part of the backend it came from.
function_entry delete_specimen_photo() {
  return {"delete-specimen-photo", access::user,
          [](const invocation& call, const function_context& context) {
            return coded(run(call, context));
          }};
}

}  // namespace fernholt::functions
