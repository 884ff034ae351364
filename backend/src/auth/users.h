#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "auth/query.h"

namespace fernholt::auth {

// Metadata travels in every access token, so it is kept small enough for a request header.
inline constexpr std::size_t user_metadata_limit = 4096;

// What a password sign-in needs to know about an address.
struct account {
  std::string id;
  std::string encrypted_password;  // "" for an account made through a provider
  bool confirmed = false;
};
auth_result<std::optional<account>> find_account(db::connection& conn, std::string_view email);
auth_result<std::optional<account>> find_account_by_id(db::connection& conn,
                                                       std::string_view user_id);

// A new account with its first identity ("email" for a password account, else the provider).
struct new_account {
  std::string email;
  std::optional<std::string> password_hash;
  nlohmann::json user_metadata = nlohmann::json::object();
  bool confirmed = false;
  std::string provider = "email";
  std::optional<std::string> provider_id;  // the account id for "email"
  nlohmann::json identity_data = nlohmann::json::object();
};

// The new account's id, or nothing when the address is taken (also by a concurrent sign-up).
auth_result<std::optional<std::string>> create_account(db::connection& conn,
                                                       const new_account& made);

auth_result<nlohmann::json> user_document(db::connection& conn, std::string_view user_id);

auth_result<nothing> confirm_email(db::connection& conn, std::string_view user_id);
auth_result<nothing> set_password_hash(db::connection& conn, std::string_view user_id,
                                       const std::optional<std::string>& password_hash);

// Merges top-level keys into the user metadata (a null value removes its key). False when the
// result would exceed `user_metadata_limit`.
auth_result<bool> merge_user_metadata(db::connection& conn, std::string_view user_id,
                                      const nlohmann::json& patch);

// Links a provider identity to an existing account and lists the provider in its app metadata.
auth_result<nothing> add_identity(db::connection& conn, std::string_view user_id,
                                  std::string_view provider, std::string_view provider_id,
                                  const nlohmann::json& identity_data);
auth_result<std::optional<std::string>> find_identity_owner(db::connection& conn,
                                                            std::string_view provider,
                                                            std::string_view provider_id);

// Stamps when a link was last sent, as the user object reports it.
auth_result<nothing> mark_link_sent(db::connection& conn, std::string_view user_id,
                                    std::string_view token_type);

}  // namespace fernholt::auth
