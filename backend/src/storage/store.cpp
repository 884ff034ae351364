/*
 * Keeps object metadata in storage.objects and each object's bytes in a file named by its bucket
 * and a per-row version UUID. Each call checks the bucket and path, then runs its SQL through
 * as_caller so the row rules apply to the caller. Files are handled around that transaction: write
 * stages the bytes first, places them under the new version before the commit, and discards the
 * replaced file after it. remove discards files only once the delete has committed, and read looks
 * up the version before loading its file. sign checks readability with one query, then has
 * url_signer build each address.
 */
#include "storage/store.h"

#include <cerrno>
#include <charconv>
#include <set>
#include <utility>

#include "security/crypto.h"
#include "storage/files.h"
#include "storage/object_rows.h"
#include "storage/paths.h"
#include "storage/signing.h"
#include "storage/transaction.h"

namespace fernholt::storage {

// The hidden state behind store. database is a reference, so the pool must outlive the store.
struct store::state {
  store_settings settings;
  db::pool& database;
  file_store files;
  url_signer signer;
};

namespace {

// $1 is the bucket and $2 the path. A row the caller's policies hide looks the same as a missing
// one.
const std::string select_object = "SELECT " + std::string(object_columns) +
                                  " FROM storage.objects o WHERE o.bucket_id = $1 AND o.name = $2";

// $1 bucket, $2 path, $3 eTag, $4 size, $5 content type, $6 cache control, $7 user metadata.
const std::string new_metadata =
    "jsonb_build_object('eTag', $3::text, 'size', $4::bigint, 'contentLength', $4::bigint, "
    "'mimetype', $5::text, 'cacheControl', $6::text, 'lastModified', now(), "
    "'httpStatusCode', 200)";

// A new object needs no right to read it back, as on the hosted service, where an INSERT policy
// alone lets a user upload: the row is answered from the values it was made of, not read back
// (RETURNING would hold it against the bucket's SELECT policies). Same columns as object_columns.
const std::string insert_object =
    "WITH made AS (SELECT gen_random_uuid() AS id, gen_random_uuid() AS version, now() AS at), "
    "placed AS (INSERT INTO storage.objects AS o (id, bucket_id, name, owner, version, metadata, "
    "user_metadata, created_at, updated_at) SELECT made.id, $1, $2, auth.uid(), made.version, " +
    new_metadata +
    ", $7::jsonb, made.at, made.at FROM made RETURNING 1) "
    "SELECT made.id::text, $1, $2, $5, $6, ($4::bigint)::text, $3, to_json(made.at)#>>'{}', "
    "to_json(made.at)#>>'{}', made.version::text FROM made, placed";

// On a name that already exists, this returns zero rows instead of failing. write reads that as
// another upload having inserted first.
const std::string insert_object_unless_present =
    "INSERT INTO storage.objects AS o (bucket_id, name, owner, version, metadata, user_metadata) "
    "VALUES ($1, $2, auth.uid(), gen_random_uuid(), " +
    new_metadata + ", $7::jsonb) ON CONFLICT (bucket_id, name) DO NOTHING RETURNING " +
    std::string(object_columns);

// The subquery locks the row and, after any concurrent change commits, reads its newest version,
// so the file replaced here is the one the row named until now. A user who replaces an object in
// their folder owns it from then on; the service role leaves the owner as it was.
const std::string replace_object =
    "UPDATE storage.objects o SET version = gen_random_uuid(), metadata = " + new_metadata +
    ", user_metadata = $7::jsonb, owner = coalesce(auth.uid(), o.owner), updated_at = now(), "
    "last_accessed_at = now() FROM (SELECT id, "
    "version FROM storage.objects WHERE bucket_id = $1 AND name = $2 FOR UPDATE) AS previous "
    "WHERE o.id = previous.id RETURNING " +
    std::string(object_columns) + ", previous.version::text";

// $2 is a JSON array of names. Names that do not exist, or rows the caller may not delete, just do
// not come back, and only the rows returned have their files discarded.
const std::string delete_objects =
    "DELETE FROM storage.objects o WHERE o.bucket_id = $1 AND o.name IN (SELECT "
    "jsonb_array_elements_text($2::jsonb)) RETURNING " +
    std::string(object_columns);

// $2 is the prefix and $3 its prefix_upper_bound, so the range covers every depth under the
// folder, in name order.
const std::string objects_in_range = "SELECT " + std::string(object_columns) +
                                     " FROM storage.objects o WHERE o.bucket_id = $1 AND o.name "
                                     ">= $2 AND o.name < $3 ORDER BY o.name";

const std::string objects_in_bucket = "SELECT " + std::string(object_columns) +
                                      " FROM storage.objects o WHERE o.bucket_id = $1 ORDER BY "
                                      "o.name";

// $1 is a JSON array of {bucket, path}. Only pairs that have a row the caller's query can see come
// back, which is how sign tells readable objects apart.
const std::string readable_objects =
    "SELECT o.bucket_id, o.name FROM storage.objects o JOIN jsonb_to_recordset($1::jsonb) AS "
    "r(bucket text, path text) ON o.bucket_id = r.bucket AND o.name = r.path";

const std::string bucket_limit = "SELECT file_size_limit FROM storage.buckets WHERE id = $1";

// This covers both a missing object and one the caller cannot see, so the reply does not reveal
// which.
storage_error not_found() { return storage_error{404, "not_found", "Object not found"}; }

storage_error too_large() {
  return storage_error{413, "Payload too large", "The object exceeded the maximum allowed size"};
}

// The bucket is checked before the path, and the first failure is returned.
storage_result<nothing> check_object(const object_ref& where) {
  if (auto bucket = check_bucket_id(where.bucket); !bucket) return bucket;
  return check_object_path(where.path);
}

// Takes the first 16 bytes of the SHA-256 digest and writes each as two lower-case hex digits,
// high half first, giving 32 digits between double quotes. A byte 0xab becomes "ab".
std::string quoted_etag(std::string_view body) {
  static constexpr char digits[] = "0123456789abcdef";
  const std::string digest = security::sha256(body);
  std::string tag = "\"";
  for (std::size_t i = 0; i < 16; ++i) {
    const auto byte = static_cast<unsigned char>(digest[i]);
    tag += digits[byte >> 4];
    tag += digits[byte & 0x0f];
  }
  return tag + "\"";
}

// Whether an object of `size` bytes fits the bucket's own limit, if it has one.
storage_result<nothing> fits_bucket(db::connection& conn, const std::string& bucket,
                                    std::size_t size) {
  // Runs in the caller's transaction, so a bucket the caller cannot see gives the same 404 as a
  // missing one.
  const auto limit = conn.exec(bucket_limit, {bucket});
  if (!limit) return database_refusal(limit.failure());
  if (limit.value().count() == 0) return storage_error{404, "not_found", "Bucket not found"};
  const std::string_view text = limit.value().value(0, 0);
  std::size_t most = 0;
  // A null or empty limit, or text that is not a number, means no limit applies. An object exactly
  // at the limit passes, and only size > most is refused.
  if (!text.empty() &&
      std::from_chars(text.data(), text.data() + text.size(), most).ec == std::errc{} &&
      size > most) {
    return too_large();
  }
  return nothing{};
}

}  // namespace

store::store(store_settings settings, db::pool& database)
    : state_(std::make_unique<state>(state{settings, database, file_store(settings.root),
                                           url_signer(settings.signing_secret)})) {}

store::~store() = default;

storage_result<object_info> store::write(const db::caller& who, const object_ref& where,
                                         std::string body, const write_options& options) {
  if (auto checked = check_object(where); !checked) return checked.failure();
  // The global cap is checked before staging, so a body that is too large never reaches the disk.
  if (body.size() > state_->settings.max_object_bytes) return too_large();
  const std::size_t size = body.size();
  // The bytes go to a staging file before any database work, so the transaction never waits on
  // writing them.
  const result<std::filesystem::path> staged = state_->files.stage(body);
  if (!staged) return internal_failure(staged.error_message());

  // The etag is hashed from the body here, before the body is cleared. The size travels as decimal
  // text and is cast to bigint in SQL.
  const std::vector<db::param> values = {where.bucket,         where.path,
                                         quoted_etag(body),    std::to_string(size),
                                         options.content_type, options.cache_control,
                                         options.user_metadata};
  // Nothing after this line reads body, because the staged file and the etag already hold what is
  // needed.
  body.clear();
  object_info written;
  std::string version;
  std::string previous;
  // placed records whether the staged file has moved to its version name, which decides which
  // discard runs if the transaction fails.
  bool placed = false;
  const storage_result<nothing> done =
      as_caller(state_->database, who, [&](db::connection& conn) -> storage_result<nothing> {
        if (auto fits = fits_bucket(conn, where.bucket, size); !fits) {
          return fits;
        }
        db::db_result<db::rows> row = db::db_error{};
        if (options.upsert) {
          // Replace when present; else insert, and if another upload inserted in between,
          // replace that one (the update then waits for it to commit).
          row = conn.exec(replace_object, values);
          if (row && row.value().count() == 0)
            row = conn.exec(insert_object_unless_present, values);
          if (row && row.value().count() == 0) row = conn.exec(replace_object, values);
        } else {
          // Without upsert, an existing row makes the INSERT fail, and that failure goes out
          // through database_refusal.
          row = conn.exec(insert_object, values);
        }
        if (!row) return database_refusal(row.failure());
        // All three upsert statements returning zero rows should not occur, so it is reported as
        // an internal failure.
        if (row.value().count() == 0) return internal_failure("an upsert matched no row");
        written = object_from_row(row.value(), 0);
        version = version_of_row(row.value(), 0);
        // Only replace_object returns the extra previous-version column, so its presence means an
        // old file is to be removed after the commit.
        if (row.value().columns() > object_column_count) {
          previous = std::string(row.value().value(0, object_column_count));
        }
        // The file is in place before the row commits: a committed row always has its bytes.
        const result<nothing> moved = state_->files.place(staged.value(), where.bucket, version);
        if (!moved) return internal_failure(moved.error_message());
        placed = true;
        return nothing{};
      });
  if (!done) {
    // If the file was already moved to its version name but the row rolled back, that file is
    // removed; otherwise the staging file is.
    if (placed) {
      state_->files.discard(where.bucket, version);
    } else {
      state_->files.discard(staged.value());
    }
    return done.failure();
  }
  // The old version's file is removed only after the replacement has committed, so readers that
  // saw the old row could find its file until then.
  if (!previous.empty()) state_->files.discard(where.bucket, previous);
  return written;
}

// Reads metadata only and never touches files.
storage_result<object_info> store::info(const db::caller& who, const object_ref& where) {
  if (auto checked = check_object(where); !checked) return checked.failure();
  object_info found;
  const storage_result<nothing> done =
      as_caller(state_->database, who, [&](db::connection& conn) -> storage_result<nothing> {
        const auto row = conn.exec(select_object, {where.bucket, where.path});
        if (!row) return database_refusal(row.failure());
        if (row.value().count() == 0) return not_found();
        found = object_from_row(row.value(), 0);
        return nothing{};
      });
  if (!done) return done.failure();
  return found;
}

storage_result<stored_object> store::read(const db::caller& who, const object_ref& where) {
  if (auto checked = check_object(where); !checked) return checked.failure();
  // A replacement that commits between the lookup and the open removes the file looked up; the
  // second lookup then names the new one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    stored_object found;
    std::string version;
    const storage_result<nothing> done =
        as_caller(state_->database, who, [&](db::connection& conn) -> storage_result<nothing> {
          const auto row = conn.exec(select_object, {where.bucket, where.path});
          if (!row) return database_refusal(row.failure());
          if (row.value().count() == 0) return not_found();
          found.info = object_from_row(row.value(), 0);
          version = version_of_row(row.value(), 0);
          return nothing{};
        });
    if (!done) return done.failure();
    // The file is loaded after the transaction has ended, which is why a replacement that commits
    // in between can remove it.
    result<std::string> bytes = state_->files.load(where.bucket, version);
    if (bytes) {
      found.body = std::move(bytes).value();
      return found;
    }
    // A load that fails on the first pass is retried with a fresh lookup, and a failure on the
    // second pass is reported.
    if (attempt == 1) return internal_failure(bytes.error_message());
  }
  return not_found();
}

storage_result<stored_object> store::read_signed(const object_ref& where, std::string_view token) {
  if (auto checked = check_object(where); !checked) return checked.failure();
  // The token is checked before any database access, so a bad or expired token costs no query.
  if (auto valid = state_->signer.check(token, where.bucket, where.path); !valid) {
    return valid.failure();
  }
  // The signature is the whole authorisation: whoever signed it was allowed to read the object.
  return read(db::caller{"service_role", {{"role", "service_role"}}}, where);
}

storage_result<std::vector<object_info>> store::remove(const db::caller& who,
                                                       const std::string& bucket,
                                                       const std::vector<std::string>& paths) {
  // Every path is checked before anything is deleted, so one malformed path refuses the whole
  // request. An empty list sends "[]" and returns no objects.
  if (auto checked = check_bucket_id(bucket); !checked) return checked.failure();
  nlohmann::json names = nlohmann::json::array();
  for (const std::string& path : paths) {
    if (auto checked = check_object_path(path); !checked) return checked.failure();
    names.push_back(path);
  }
  std::vector<object_info> removed;
  std::vector<std::string> versions;
  const storage_result<nothing> done =
      as_caller(state_->database, who, [&](db::connection& conn) -> storage_result<nothing> {
        const auto rows = conn.exec(delete_objects, {bucket, names.dump()});
        if (!rows) return database_refusal(rows.failure());
        for (int i = 0; i < rows.value().count(); ++i) {
          removed.push_back(object_from_row(rows.value(), i));
          versions.push_back(version_of_row(rows.value(), i));
        }
        return nothing{};
      });
  if (!done) return done.failure();
  // Only after the commit: until then a rollback could still bring the rows back.
  for (const std::string& version : versions) state_->files.discard(bucket, version);
  return removed;
}

storage_result<std::vector<object_info>> store::objects_under(const db::caller& who,
                                                              const std::string& bucket,
                                                              const std::string& folder) {
  if (auto checked = check_bucket_id(bucket); !checked) return checked.failure();
  // An empty folder lists the whole bucket; for example "photos" or "photos/" both give the range
  // starting at "photos/".
  const storage_result<std::string> prefix = folder_prefix(folder);
  if (!prefix) return prefix.failure();
  std::vector<object_info> found;
  const storage_result<nothing> done =
      as_caller(state_->database, who, [&](db::connection& conn) -> storage_result<nothing> {
        const auto rows = prefix.value().empty()
                              ? conn.exec(objects_in_bucket, {bucket})
                              : conn.exec(objects_in_range, {bucket, prefix.value(),
                                                             prefix_upper_bound(prefix.value())});
        if (!rows) return database_refusal(rows.failure());
        for (int i = 0; i < rows.value().count(); ++i) {
          found.push_back(object_from_row(rows.value(), i));
        }
        return nothing{};
      });
  if (!done) return done.failure();
  return found;
}

storage_result<std::vector<signed_address>> store::sign(const db::caller& who,
                                                        const std::vector<object_ref>& objects,
                                                        std::chrono::seconds lifetime) {
  // Zero and negative lifetimes are refused before any other work.
  if (lifetime.count() < 1) {
    return storage_error{400, "InvalidRequest", "expiresIn must be a positive number of seconds"};
  }
  std::set<std::pair<std::string, std::string>> asked;
  nlohmann::json wanted = nlohmann::json::array();
  for (const object_ref& object : objects) {
    // Malformed refs and repeated pairs are not sent to the database. Each ref is still answered
    // below, a malformed one with an error and a repeated one with its own address.
    if (check_object(object) && asked.emplace(object.bucket, object.path).second) {
      wanted.push_back({{"bucket", object.bucket}, {"path", object.path}});
    }
  }
  std::set<std::pair<std::string, std::string>> readable;
  // When no ref is valid, the query is skipped and every answer becomes an error.
  if (!wanted.empty()) {
    const storage_result<nothing> done =
        as_caller(state_->database, who, [&](db::connection& conn) -> storage_result<nothing> {
          const auto rows = conn.exec(readable_objects, {wanted.dump()});
          if (!rows) return database_refusal(rows.failure());
          for (int i = 0; i < rows.value().count(); ++i) {
            readable.emplace(rows.value().value(i, 0), rows.value().value(i, 1));
          }
          return nothing{};
        });
    if (!done) return done.failure();
  }
  // One time is used for every token in the call, so all addresses share the same iat and exp.
  const auto now = std::chrono::system_clock::now();
  std::vector<signed_address> answers;
  answers.reserve(objects.size());
  for (const object_ref& object : objects) {
    // Each answer keeps the ref exactly as it was asked, in the caller's order, including
    // duplicates.
    signed_address answer{object, std::nullopt, std::nullopt};
    if (readable.contains({object.bucket, object.path})) {
      answer.signed_url = state_->signer.address(object.bucket, object.path, lifetime, now);
    } else {
      answer.error = "Either the object does not exist or you do not have access to it";
    }
    answers.push_back(std::move(answer));
  }
  return answers;
}

}  // namespace fernholt::storage
