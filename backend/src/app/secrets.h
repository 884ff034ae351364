#pragma once

#include <string>

#include "common/result.h"
#include "security/tokens.h"

namespace fernholt::app {

// The keys of this backend. The signing secret is made on first start (48 random bytes, base64)
// into <data_dir>/secrets/jwt-secret with mode 0600; the service-role key is signed with it and
// written beside it (service-role-key, 0600) for operators and tests, and made again only when
// it no longer verifies (the secret was replaced, or it expired).
result<security::token_keys> load_keys(const std::string& data_dir, const std::string& anon_key);

}  // namespace fernholt::app
