// attach-avatar: {imageBase64} → {success: true, url}. Stores the profile picture in the private
// bucket "avatars" and answers its public-style address, which the page then writes into
// profiles.avatar_url (and shows through a signed address).
#include "functions/catalogue.h"
#include "functions/image_payload.h"
#include "functions/reply.h"
#include "functions/storage_address.h"
#include "functions/stored_image.h"

namespace fernholt::functions {
namespace {

function_result run(const invocation& call, const function_context& context) {
  auto image = jpeg_field(call.body, "imageBase64", context.settings.storage_max_object_bytes);
  if (!image) return image.failure();
  auto stored = store_new_image(call, context, "avatars", std::move(image).value());
  if (!stored) return stored.failure();
  return json_reply({{"success", true}, {"url", public_address(call.origin, stored.value())}});
}

}  // namespace

function_entry attach_avatar() { return {"attach-avatar", access::user, run}; }

}  // namespace fernholt::functions
