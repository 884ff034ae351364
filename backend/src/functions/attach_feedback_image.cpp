// attach-feedback-image: {imageBase64} → {success: true, path}. Stores a screenshot for a
// feedback report in the private bucket "feedback-images"; the path (inside that bucket) goes
// into user_feedback.image_urls.
#include "functions/catalogue.h"
#include "functions/image_payload.h"
#include "functions/reply.h"
#include "functions/stored_image.h"

namespace fernholt::functions {
namespace {

constexpr std::size_t feedback_image_limit = 20 * 1024 * 1024;

function_result run(const invocation& call, const function_context& context) {
  auto image = jpeg_field(call.body, "imageBase64", feedback_image_limit);
  if (!image) return image.failure();
  auto stored = store_new_image(call, context, "feedback-images", std::move(image).value());
  if (!stored) return stored.failure();
  return json_reply({{"success", true}, {"path", stored.value().path}});
}

}  // namespace

function_entry attach_feedback_image() { return {"attach-feedback-image", access::user, run}; }

}  // namespace fernholt::functions
