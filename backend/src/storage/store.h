#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "db/claims.h"
#include "db/pool.h"

namespace fernholt::storage {

// A refusal in the shape the storage client reads: {statusCode, error, message}. `status` is
// the HTTP status; `code` goes out as `error` (e.g. "not_found", "Duplicate").
struct storage_error {
  unsigned status;
  std::string code;
  std::string message;
};

template <class T>
using storage_result = result<T, storage_error>;

// One object: its bucket and its path inside the bucket ("<user id>/<specimen>/<ms>.jpg").
struct object_ref {
  std::string bucket;
  std::string path;
};

// What is kept about an object besides its bytes.
struct object_info {
  std::string id;
  std::string bucket;
  std::string path;
  std::string content_type;
  std::string cache_control;  // as served, e.g. "max-age=3600"
  std::size_t size = 0;
  std::string etag;        // quoted, as served
  std::string created_at;  // ISO 8601
  std::string updated_at;
};

struct stored_object {
  object_info info;
  std::string body;
};

struct write_options {
  std::string content_type = "application/octet-stream";
  std::string cache_control = "max-age=3600";
  bool upsert = false;  // replace an existing object instead of refusing with 409
  std::optional<std::string> user_metadata;  // a JSON object as text
};

// One answer of signing: the address relative to /storage/v1 ("/object/sign/<bucket>/<path>
// ?token=…") or the reason there is none. The object is given back as it was asked for.
struct signed_address {
  object_ref object;
  std::optional<std::string> signed_url;
  std::optional<std::string> error;
};

struct store_settings {
  std::filesystem::path root;    // <data dir>/storage
  std::size_t max_object_bytes;  // larger uploads are refused with 413
  std::string
      signing_secret;  // the backend's token secret; signed addresses use a key made from it
};

// Buckets and objects: the metadata lives in storage.buckets and storage.objects, where the row
// rules decide what a caller may reach; the bytes live in files under the store's root. Every
// call acts as the given caller (the service role reaches everything). Thread-safe: calls take
// their own database connection from the pool.
class store {
 public:
  store(store_settings settings, db::pool& database);
  ~store();
  store(const store&) = delete;
  store& operator=(const store&) = delete;

  // Writes an object; with `upsert` an existing one is replaced. A failure leaves neither a
  // partial file nor a row.
  storage_result<object_info> write(const db::caller& who, const object_ref& where,
                                    std::string body, const write_options& options);

  // The object's metadata, if the caller may read it.
  storage_result<object_info> info(const db::caller& who, const object_ref& where);

  // The object's bytes and metadata, if the caller may read it.
  storage_result<stored_object> read(const db::caller& who, const object_ref& where);

  // The object behind a signed address made by sign(): needs no other credential, and fails
  // once the address has expired or when its token was made for another object.
  storage_result<stored_object> read_signed(const object_ref& where, std::string_view token);

  // Removes the caller's objects among `paths`; answers those that were removed (paths that do
  // not exist or are not the caller's are skipped, as the storage service does).
  storage_result<std::vector<object_info>> remove(const db::caller& who, const std::string& bucket,
                                                  const std::vector<std::string>& paths);

  // Every object the caller may read whose path starts with `folder` + "/" (all depths), in
  // path order. An empty folder means the whole bucket.
  storage_result<std::vector<object_info>> objects_under(const db::caller& who,
                                                         const std::string& bucket,
                                                         const std::string& folder);

  // Signed addresses for `objects` (any buckets), each valid for `lifetime`, in answer order, after
  // one database round trip for the access check. An object the caller may not read, or that
  // does not exist, gets an error instead; so does a malformed path.
  storage_result<std::vector<signed_address>> sign(const db::caller& who,
                                                   const std::vector<object_ref>& objects,
                                                   std::chrono::seconds lifetime);

  struct state;

 private:
  std::unique_ptr<state> state_;
};

}  // namespace fernholt::storage
