/*
 * Turns storage results into HTTP replies and JSON in the field names the storage client expects.
 * Errors become a JSON body, metadata becomes one of two object shapes, and a stored object
 * becomes a reply carrying its bytes.
 */
#include "storage/replies.h"

namespace fernholt::storage {

http::response refusal(const storage_error& failure) {
  // statusCode is sent as text, such as "404", while the reply's own status is the number.
  return http::response::json(failure.status, {{"statusCode", std::to_string(failure.status)},
                                               {"error", failure.code},
                                               {"message", failure.message}});
}

// object_info has no separate access time, so last_accessed_at and lastModified both repeat
// updated_at. The size fills both size and contentLength.
nlohmann::json file_object(const object_info& info) {
  return {{"name", info.path},
          {"bucket_id", info.bucket},
          {"id", info.id},
          {"created_at", info.created_at},
          {"updated_at", info.updated_at},
          {"last_accessed_at", info.updated_at},
          {"metadata",
           {{"eTag", info.etag},
            {"size", info.size},
            {"mimetype", info.content_type},
            {"cacheControl", info.cache_control},
            {"lastModified", info.updated_at},
            {"contentLength", info.size},
            {"httpStatusCode", 200}}}};
}

nlohmann::json file_info(const object_info& info) {
  // The etag fills both version and etag, and metadata is always null here.
  return {{"id", info.id},
          {"version", info.etag},
          {"name", info.path},
          {"bucket_id", info.bucket},
          {"created_at", info.created_at},
          {"updated_at", info.updated_at},
          {"last_modified", info.updated_at},
          {"size", info.size},
          {"content_type", info.content_type},
          {"cache_control", info.cache_control},
          {"etag", info.etag},
          {"metadata", nullptr}};
}

// The object is taken by value, so its body can be moved into the reply instead of copied.
http::response object_reply(stored_object object) {
  http::response reply;
  reply.status = 200;
  reply.body = std::move(object.body);
  reply.headers.emplace("Content-Type", object.info.content_type);
  reply.headers.emplace("Cache-Control", object.info.cache_control);
  reply.headers.emplace("ETag", object.info.etag);
  return reply;
}

}  // namespace fernholt::storage
