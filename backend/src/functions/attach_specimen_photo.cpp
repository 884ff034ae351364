// attach-specimen-photo: {plantId, imageBase64, thumbBase64?, caption?, setCover?} →
// {success: true, url, imageId}. Stores a photo of one of the caller's specimens (and its
// thumbnail) in the private bucket "plant-images", lists it in plant_images and, unless setCover
// is false, makes it the specimen's cover. `url` is the public-style address the rows keep and
// the page shows through a signed one. Refusals are {error, code}.
//
// The objects are written first and the rows after them in one transaction; should the rows
// fail, the objects are removed again, so no photo is left without its row or the other way
// round. Writing the rows first would mean holding a pooled connection while the storage borrows
// another, which can starve the pool.
#include <algorithm>

#include "db/transaction.h"
#include "functions/catalogue.h"
#include "functions/photo_objects.h"
#include "functions/photo_upload.h"
#include "functions/reply.h"
#include "functions/specimen_access.h"
#include "functions/storage_address.h"

namespace fernholt::functions {
namespace {

constexpr std::size_t photo_limit = 20 * 1024 * 1024;
constexpr std::string_view foreign_key_violation = "23503";

// The listing row and the cover, as the caller: their row rules admit only their own specimen.
result<std::string, api_error> list_photo(const invocation& call, const function_context& context,
                                          const photo_upload& upload, const std::string& url) {
  auto conn = context.database.acquire();
  if (!conn) return database_fault("borrow a connection", conn.failure());
  std::string image_id;
  bool specimen_gone = false;
  auto written = db::in_transaction(
      *conn.value(), call.caller, [&](db::connection& tx) -> db::db_result<nothing> {
        auto listed = tx.exec(
            "INSERT INTO public.plant_images (user_id, specimen_id, image_url, caption) "
            "VALUES ($1::uuid, $2::uuid, $3, $4) RETURNING id::text",
            {call.user_id, upload.plant_id, url, upload.caption});
        if (!listed) return listed.failure();
        image_id = std::string(listed.value().value(0, 0));
        if (!upload.set_cover) return nothing{};
        auto cover = tx.exec("UPDATE public.specimens_v4 SET image_url = $2 WHERE id = $1::uuid",
                             {upload.plant_id, url});
        if (!cover) return cover.failure();
        if (cover.value().affected() == 1) return nothing{};
        specimen_gone = true;
        return db::db_error{"P0002", "the specimen is no longer the caller's", "", ""};
      });
  // Removed since it was looked up: answered as if it had never been there.
  if (specimen_gone || (!written && written.failure().sqlstate == foreign_key_violation)) {
    return coded_refusal(404, "specimen_not_found", "Specimen not found");
  }
  if (!written) return database_fault("list a specimen photo", written.failure());
  return image_id;
}

function_result run(const invocation& call, const function_context& context) {
  auto upload = read_photo_upload(call.body,
                                  std::min(photo_limit, context.settings.storage_max_object_bytes));
  if (!upload) return upload.failure();
  auto specimen = find_visible_specimen(call, context, upload.value().plant_id);
  if (!specimen) return specimen.failure();
  // A sitter sees the guardian's specimens but adds nothing to them except waterings.
  if (!specimen.value().caller_owns) return coded_refusal(403, "forbidden", "Forbidden");

  auto stored = store_photo_objects(call, context, upload.value().plant_id, upload.value());
  if (!stored) return stored.failure();
  const std::string url = public_address(call.origin, stored.value().photo);
  auto image_id = list_photo(call, context, upload.value(), url);
  if (!image_id) {
    discard_photo_objects(call, context, stored.value());
    return image_id.failure();
  }
  return json_reply({{"success", true}, {"url", url}, {"imageId", image_id.value()}});
}

}  // namespace

// Every refusal names its kind, whatever part of the backend it came from.
function_entry attach_specimen_photo() {
  return {"attach-specimen-photo", access::user,
          [](const invocation& call, const function_context& context) {
            return coded(run(call, context));
          }};
}

}  // namespace fernholt::functions
