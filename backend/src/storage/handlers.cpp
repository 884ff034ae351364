/*
 * Handles each storage HTTP request. Most handlers first resolve the caller from the credentials
 * and stop with a refusal if that fails. They then read the route parameters and JSON body, hand
 * the work to the store or a database helper, and turn the storage_result into a response: a
 * failure goes through refusal, a success becomes JSON or the object's bytes. Signed and public
 * downloads skip the credential step and rely on the token or on the anon role instead.
 */
#include "storage/handlers.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "storage/buckets.h"
#include "storage/caller.h"
#include "storage/listing.h"
#include "storage/paths.h"
#include "storage/replies.h"
#include "storage/store.h"
#include "storage/upload_request.h"

namespace fernholt::storage {
namespace {

// The route's "*" parameter holds the rest of the address, which is the object's path inside the
// bucket.
object_ref object_of(const http::request& incoming) {
  return object_ref{std::string(incoming.param("bucket")), std::string(incoming.param("*"))};
}

storage_result<nlohmann::json> json_body(const http::request& incoming) {
  // A null callback with exceptions off makes parse return a discarded value on bad JSON instead
  // of throwing. Valid JSON that is not an object is refused too.
  auto parsed = nlohmann::json::parse(incoming.body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    return storage_error{400, "InvalidRequest", "The body must be a JSON object"};
  }
  return parsed;
}

// Accepts any number from 1 to 1e10 and drops the fraction. For example, 3600.9 becomes 3600
// seconds, while 0.5 and a string are refused with 400.
storage_result<std::chrono::seconds> lifetime_of(const nlohmann::json& body) {
  const auto expires = body.find("expiresIn");
  if (expires == body.end() || !expires->is_number() || expires->get<double>() < 1 ||
      expires->get<double>() > 1e10) {
    return storage_error{400, "InvalidRequest", "expiresIn must be a positive number of seconds"};
  }
  return std::chrono::seconds(static_cast<long long>(expires->get<double>()));
}

http::response answer(const storage_result<nlohmann::json>& outcome) {
  if (!outcome) return refusal(outcome.failure());
  return http::response::json(200, outcome.value());
}

http::response answer_object(storage_result<stored_object> outcome) {
  if (!outcome) return refusal(outcome.failure());
  return object_reply(std::move(outcome).value());
}

}  // namespace

// The order matters: credentials are checked first and the body is parsed next, so an
// unauthenticated upload is refused before its bytes are read.
http::response handle_upload(http::request& incoming, const services& shared) {
  const auto who = request_caller(incoming, shared.keys);
  if (!who) return refusal(who.failure());
  const object_ref where = object_of(incoming);
  auto sent = read_upload(incoming);
  if (!sent) return refusal(sent.failure());
  const auto written =
      shared.storage.write(who.value(), where, std::move(sent.value().body), sent.value().options);
  if (!written) return refusal(written.failure());
  // Key is echoed as "bucket/path" from the route, not read back from storage.
  return http::response::json(
      200, {{"Id", written.value().id}, {"Key", where.bucket + "/" + where.path}});
}

http::response handle_download(http::request& incoming, const services& shared) {
  const auto who = request_caller(incoming, shared.keys);
  if (!who) return refusal(who.failure());
  return answer_object(shared.storage.read(who.value(), object_of(incoming)));
}

http::response handle_info(http::request& incoming, const services& shared) {
  const auto who = request_caller(incoming, shared.keys);
  if (!who) return refusal(who.failure());
  const auto found = shared.storage.info(who.value(), object_of(incoming));
  if (!found) return refusal(found.failure());
  return http::response::json(200, file_info(found.value()));
}

http::response handle_remove(http::request& incoming, const services& shared) {
  const auto who = request_caller(incoming, shared.keys);
  if (!who) return refusal(who.failure());
  const auto body = json_body(incoming);
  if (!body) return refusal(body.failure());
  const auto prefixes = body.value().find("prefixes");
  if (prefixes == body.value().end() || !prefixes->is_array()) {
    return refusal({400, "InvalidRequest", "prefixes must be a list of paths"});
  }
  std::vector<std::string> paths;
  // One non-string entry refuses the whole request before anything is removed.
  for (const auto& path : *prefixes) {
    if (!path.is_string()) return refusal({400, "InvalidRequest", "prefixes must be text"});
    paths.push_back(path.get<std::string>());
  }
  const auto removed =
      shared.storage.remove(who.value(), std::string(incoming.param("bucket")), paths);
  if (!removed) return refusal(removed.failure());
  nlohmann::json listed = nlohmann::json::array();
  for (const object_info& info : removed.value()) listed.push_back(file_object(info));
  return http::response::json(200, listed);
}

http::response handle_list(http::request& incoming, const services& shared) {
  const auto who = request_caller(incoming, shared.keys);
  if (!who) return refusal(who.failure());
  const auto body = json_body(incoming);
  if (!body) return refusal(body.failure());
  // The body is only checked for being an object here; list_folder validates its fields.
  return answer(list_folder(shared.database, who.value(), std::string(incoming.param("bucket")),
                            body.value()));
}

// One path in the address: {signedURL}; none: the body's `paths`, one answer each.
http::response handle_sign(http::request& incoming, const services& shared) {
  const auto who = request_caller(incoming, shared.keys);
  if (!who) return refusal(who.failure());
  const auto body = json_body(incoming);
  if (!body) return refusal(body.failure());
  const auto lifetime = lifetime_of(body.value());
  if (!lifetime) return refusal(lifetime.failure());
  const std::string bucket(incoming.param("bucket"));
  const std::string one(incoming.param("*"));

  std::vector<object_ref> objects;
  // A path in the address is checked with check_object_path here. Paths from the body are passed
  // on as given.
  if (!one.empty()) {
    if (auto checked = check_object_path(one); !checked) return refusal(checked.failure());
    objects.push_back({bucket, one});
  } else {
    const auto paths = body.value().find("paths");
    if (paths == body.value().end() || !paths->is_array()) {
      return refusal({400, "InvalidRequest", "paths must be a list of paths"});
    }
    for (const auto& path : *paths) {
      if (!path.is_string()) return refusal({400, "InvalidRequest", "paths must be text"});
      objects.push_back({bucket, path.get<std::string>()});
    }
  }
  const auto signed_addresses = shared.storage.sign(who.value(), objects, lifetime.value());
  if (!signed_addresses) return refusal(signed_addresses.failure());
  // In single-path form a missing signed_url becomes a 404, while in list form the same case
  // becomes an entry with a null signedURL and its error.
  if (!one.empty()) {
    const signed_address& only = signed_addresses.value().front();
    if (!only.signed_url) return refusal({404, "not_found", "Object not found"});
    return http::response::json(200, {{"signedURL", *only.signed_url}});
  }
  nlohmann::json listed = nlohmann::json::array();
  for (const signed_address& each : signed_addresses.value()) {
    listed.push_back(
        {{"path", each.object.path},
         {"signedURL",
          each.signed_url ? nlohmann::json(*each.signed_url) : nlohmann::json(nullptr)},
         {"error", each.error ? nlohmann::json(*each.error) : nlohmann::json(nullptr)}});
  }
  return http::response::json(200, listed);
}

http::response handle_signed_download(http::request& incoming, const services& shared) {
  // No caller is resolved; the token from the query alone decides access in read_signed.
  const auto token = incoming.query_value("token");
  if (!token) return refusal({400, "InvalidJWT", "The signed address has no token"});
  return answer_object(shared.storage.read_signed(object_of(incoming), *token));
}

// Public buckets are readable by anyone: the row rules let the anonymous role read exactly those.
http::response handle_public_download(http::request& incoming, const services& shared) {
  // The caller is built here with the role claim "anon" rather than taken from a credential.
  return answer_object(
      shared.storage.read(db::caller{"anon", {{"role", "anon"}}}, object_of(incoming)));
}

http::response handle_buckets(http::request& incoming, const services& shared) {
  const auto who = request_caller(incoming, shared.keys);
  if (!who) return refusal(who.failure());
  const std::string_view id = incoming.param("id");
  // An empty :id parameter means all visible buckets, and any other value means one bucket.
  return answer(read_buckets(shared.database, who.value(),
                             id.empty() ? std::nullopt : std::optional<std::string>(id)));
}

}  // namespace fernholt::storage
