// A function call's JSON body, read the way the functions read theirs: the body itself, the text
// fields they require, a picture payload, the photo addresses a signing request names, and the
// unsubscribe token a link carries. Every address that is taken must lie inside a photo bucket
// and carry no ".." segment, and a token is only ever owned when this backend made it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "functions/arguments.h"
#include "functions/image_payload.h"
#include "functions/photo_paths.h"
#include "functions/storage_address.h"
#include "functions/unsubscribe_token.h"

namespace {

constexpr std::string_view secret = "fuzzing secret of the backend";
constexpr std::size_t most_image_bytes = 64 * 1024;
constexpr std::string_view text_fields[] = {"plantId", "imageId",  "session_id",
                                            "token",   "password", "userId"};

void check_address(const nlohmann::json& url) {
  if (!url.is_string()) return;
  const auto object = fernholt::functions::object_of_address(url.get_ref<const std::string&>());
  if (!object) return;
  const std::string path = "/" + object->path + "/";
  if (path.find("/../") != std::string::npos) std::abort();
  (void)fernholt::functions::thumb_path_for(object->path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fernholt::functions;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto body = read_body(text);
  if (!body) return 0;
  if (!body.value().is_object()) std::abort();
  for (const std::string_view name : text_fields) {
    if (auto field = required_text(body.value(), name); field && field.value().empty()) {
      std::abort();
    }
  }
  (void)jpeg_field(body.value(), "imageBase64", most_image_bytes);
  if (const auto urls = body.value().find("urls"); urls != body.value().end() && urls->is_array()) {
    for (const auto& url : *urls) check_address(url);
  }
  if (const auto token = body.value().find("token");
      token != body.value().end() && token->is_string()) {
    const auto owner = unsubscribe_token_owner(token->get_ref<const std::string&>(), secret);
    if (owner && unsubscribe_token(*owner, secret) != token->get<std::string>()) std::abort();
  }
  return 0;
}
