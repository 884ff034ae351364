/*
 * Answers a webview request in four steps: it maps the path to a key, resolves the key to an
 * embedded entry, unpacks the stored bytes, and attaches a content type. For an HTML entry it also
 * attaches a content-security policy.
 */
#include "serving/serve.h"

#include "common/content_type.h"
#include "serving/brotli_decode.h"
#include "serving/content_security_policy.h"
#include "serving/request_path.h"

namespace fernholt::serving {

namespace {

// A twin's bytes go out still compressed, exactly as stored; every other entry is Brotli-decoded
// here.
result<std::string> stored_content(const embedded_file& file) {
  if (file.precompressed_twin) {
    return std::string(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
  }
  return brotli_decompress(file.bytes);
}

}  // namespace

result<response> serve(const embedded_table& table, std::string_view request_path,
                       const policy_origins& origins) {
  const std::string key = table_key(request_path);
  const embedded_file* file = resolve(table, key);
  if (file == nullptr) {
    return error{"not found"};
  }
  result<std::string> body = stored_content(*file);
  if (!body) {
    return error{body.error_message()};
  }
  response answer{
      .body = std::move(body).value(), .content_type = {}, .content_security_policy = std::nullopt};
  // The type is judged from the requested key and the body. The policy below depends instead on
  // the resolved entry's own path.
  answer.content_type = content_type(key, answer.body);
  if (file->path.ends_with(".html")) {
    answer.content_security_policy =
        content_security_policy(origins, table.script_hashes, file->inline_script_hashes);
  }
  return answer;
}

}  // namespace fernholt::serving
