#include "auth/users.h"

namespace fernholt::auth {
namespace {

constexpr std::string_view unique_violation = "23505";

std::string dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

auth_result<std::optional<account>> read_account(auth_result<db::rows> found) {
  if (!found) return found.failure();
  if (found.value().count() == 0) return std::optional<account>();
  const db::rows& rows = found.value();
  return std::optional<account>(account{std::string(rows.value(0, 0)),
                                        std::string(rows.value(0, 1)), rows.value(0, 2) == "t"});
}

}  // namespace

auth_result<std::optional<account>> find_account(db::connection& conn, std::string_view email) {
  return read_account(run(conn, "find account",
                          "SELECT id, coalesce(encrypted_password, ''), "
                          "email_confirmed_at IS NOT NULL FROM auth.users WHERE email = $1",
                          {std::string(email)}));
}

auth_result<std::optional<account>> find_account_by_id(db::connection& conn,
                                                       std::string_view user_id) {
  return read_account(run(conn, "find account",
                          "SELECT id, coalesce(encrypted_password, ''), "
                          "email_confirmed_at IS NOT NULL FROM auth.users WHERE id = $1::uuid",
                          {std::string(user_id)}));
}

auth_result<std::optional<std::string>> create_account(db::connection& conn,
                                                       const new_account& made) {
  // The account and its identity in one statement: the profile trigger runs on the insert.
  auto created = conn.exec(
      "WITH made AS ("
      "  INSERT INTO auth.users (email, encrypted_password, email_confirmed_at, "
      "                          raw_user_meta_data, raw_app_meta_data) "
      "  VALUES ($1, $2, CASE WHEN $3::boolean THEN now() END, $4::jsonb, "
      "          jsonb_build_object('provider', $5::text, 'providers', "
      "jsonb_build_array($5::text))) "
      "  RETURNING id, email, email_confirmed_at) "
      "INSERT INTO auth.identities (user_id, provider, provider_id, identity_data) "
      "SELECT id, $5, coalesce($6, id::text), "
      "       jsonb_build_object('sub', coalesce($6, id::text), 'email', email, "
      "                          'email_verified', email_confirmed_at IS NOT NULL, "
      "                          'phone_verified', false) || $7::jsonb "
      "FROM made RETURNING user_id",
      {made.email, made.password_hash, made.confirmed ? "true" : "false", dump(made.user_metadata),
       made.provider, made.provider_id, dump(made.identity_data)});
  if (!created) {
    if (created.failure().sqlstate == unique_violation) return std::optional<std::string>();
    return database_failure("create account", created.failure());
  }
  return std::optional<std::string>(std::string(created.value().value(0, 0)));
}

auth_result<nlohmann::json> user_document(db::connection& conn, std::string_view user_id) {
  auto found =
      run(conn, "read user", "SELECT auth.user_document($1::uuid)", {std::string(user_id)});
  if (!found) return found.failure();
  if (!found.value().get(0, 0)) {
    return auth_error{404, "user_not_found", "User not found", {}, 0};
  }
  return nlohmann::json::parse(found.value().value(0, 0));
}

auth_result<nothing> confirm_email(db::connection& conn, std::string_view user_id) {
  auto done =
      run(conn, "confirm e-mail",
          "WITH confirmed AS ("
          "  UPDATE auth.users SET email_confirmed_at = coalesce(email_confirmed_at, now()), "
          "                        updated_at = now() "
          "  WHERE id = $1::uuid RETURNING id) "
          "UPDATE auth.identities SET identity_data = identity_data || "
          "  '{\"email_verified\": true}'::jsonb, updated_at = now() "
          "WHERE user_id IN (SELECT id FROM confirmed) AND provider = 'email'",
          {std::string(user_id)});
  if (!done) return done.failure();
  return nothing{};
}

auth_result<nothing> set_password_hash(db::connection& conn, std::string_view user_id,
                                       const std::optional<std::string>& password_hash) {
  auto done = run(conn, "set password",
                  "UPDATE auth.users SET encrypted_password = $2, updated_at = now() "
                  "WHERE id = $1::uuid",
                  {std::string(user_id), password_hash});
  if (!done) return done.failure();
  return nothing{};
}

auth_result<bool> merge_user_metadata(db::connection& conn, std::string_view user_id,
                                      const nlohmann::json& patch) {
  auto done = run(conn, "update user metadata",
                  "UPDATE auth.users u SET raw_user_meta_data = m.merged, updated_at = now() "
                  "FROM (SELECT (raw_user_meta_data || $2::jsonb) - ARRAY("
                  "        SELECT key FROM jsonb_each($2::jsonb) WHERE value = 'null'::jsonb) "
                  "        AS merged FROM auth.users WHERE id = $1::uuid) m "
                  "WHERE u.id = $1::uuid AND octet_length(m.merged::text) <= $3::integer "
                  "RETURNING u.id",
                  {std::string(user_id), dump(patch), std::to_string(user_metadata_limit)});
  if (!done) return done.failure();
  return done.value().count() == 1;
}

auth_result<nothing> add_identity(db::connection& conn, std::string_view user_id,
                                  std::string_view provider, std::string_view provider_id,
                                  const nlohmann::json& identity_data) {
  auto done = run(
      conn, "link identity",
      "WITH linked AS ("
      "  INSERT INTO auth.identities (user_id, provider, provider_id, identity_data) "
      "  VALUES ($1::uuid, $2, $3, $4::jsonb) RETURNING user_id) "
      "UPDATE auth.users SET raw_app_meta_data = jsonb_set(raw_app_meta_data, '{providers}', "
      "  (SELECT coalesce(jsonb_agg(DISTINCT p), '[]'::jsonb) FROM jsonb_array_elements_text("
      "     coalesce(raw_app_meta_data -> 'providers', '[]'::jsonb) || to_jsonb($2::text)) p)), "
      "  updated_at = now() "
      "WHERE id IN (SELECT user_id FROM linked)",
      {std::string(user_id), std::string(provider), std::string(provider_id), dump(identity_data)});
  if (!done) return done.failure();
  return nothing{};
}

auth_result<std::optional<std::string>> find_identity_owner(db::connection& conn,
                                                            std::string_view provider,
                                                            std::string_view provider_id) {
  auto found = run(conn, "find identity",
                   "SELECT user_id FROM auth.identities WHERE provider = $1 AND provider_id = $2",
                   {std::string(provider), std::string(provider_id)});
  if (!found) return found.failure();
  if (found.value().count() == 0) return std::optional<std::string>();
  return std::optional<std::string>(std::string(found.value().value(0, 0)));
}

auth_result<nothing> mark_link_sent(db::connection& conn, std::string_view user_id,
                                    std::string_view token_type) {
  auto done = run(conn, "stamp link",
                  "UPDATE auth.users SET "
                  "confirmation_sent_at = CASE WHEN $2 = 'signup' THEN now() "
                  "                            ELSE confirmation_sent_at END, "
                  "recovery_sent_at = CASE WHEN $2 = 'recovery' THEN now() "
                  "                        ELSE recovery_sent_at END "
                  "WHERE id = $1::uuid",
                  {std::string(user_id), std::string(token_type)});
  if (!done) return done.failure();
  return nothing{};
}

}  // namespace fernholt::auth
