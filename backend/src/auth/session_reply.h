#pragma once

#include <nlohmann/json.hpp>

#include "auth/sessions.h"
#include "auth/url_text.h"
#include "config/settings.h"
#include "security/tokens.h"

namespace fernholt::auth {

// The access token's claims: who (sub, email, metadata), as what (role "authenticated", aud),
// in which session (session_id, aal, amr) and until when (iat, exp).
nlohmann::json access_claims(const issued_session& session, const config::settings& settings,
                             long long issued_at);

// A session's tokens as the client takes them: access_token, token_type "bearer", expires_in,
// expires_at, refresh_token.
nlohmann::json session_tokens(const issued_session& session, const config::settings& settings,
                              const security::token_keys& keys);

// The session reply of /token, /signup and /verify as JSON text: the tokens and the user.
std::string session_body(const issued_session& session, const config::settings& settings,
                         const security::token_keys& keys);

// The tokens as the fragment of an implicit-flow redirect; `type` names the link that made them
// ("signup", "recovery") and is left out for a provider sign-in.
name_values session_fragment(const nlohmann::json& tokens, std::string_view type);

}  // namespace fernholt::auth
