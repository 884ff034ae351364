#pragma once

#include <nlohmann/json.hpp>

#include "auth/sessions.h"
#include "auth/tokens.h"
#include "auth/url_text.h"
#include "config/settings.h"

namespace fernholt::auth {

// The access token's claims: who (sub, email, metadata), as what (role "authenticated", aud),
// in which session (session_id, aal, amr) and until when (iat, exp).
nlohmann::json access_claims(const issued_session& session, const config::settings& settings,
                             long long issued_at);

// The session reply of /token and /verify: access_token, token_type "bearer", expires_in,
// expires_at, refresh_token and the user.
nlohmann::json session_json(const issued_session& session, const config::settings& settings,
                            const token_keys& keys);

// The same session as the fragment of an implicit-flow redirect; `type` names the link that made
// it ("signup", "recovery") and is left out for a provider sign-in.
name_values session_fragment(const nlohmann::json& session, std::string_view type);

}  // namespace fernholt::auth
