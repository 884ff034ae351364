#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"

namespace fernholt::auth {

// Where the backend may send a browser after a provider sign-in or an e-mailed link: anywhere on
// the site's origin (which holds the desktop return page, /auth/desktop-callback) and on the
// page's origins, plus the listed addresses. Anything else falls back to the site.
struct redirect_policy {
  std::string site;
  std::vector<std::string> origins;    // any path on these
  std::vector<std::string> addresses;  // exactly these; a trailing "*" allows any longer path
};

redirect_policy make_redirect_policy(const config::settings& settings);

// "scheme://host[:port]" in lower case, or nothing for an address that is not absolute or that
// carries user information, blanks, control characters, backslashes or bytes outside ASCII (the
// spellings that make browsers and parsers disagree about the host, or that no header may hold).
std::optional<std::string> url_origin(std::string_view url);

bool is_allowed_redirect(const redirect_policy& policy, std::string_view requested);

// The requested address when allowed, else the site.
std::string resolve_redirect(const redirect_policy& policy, std::string_view requested);

}  // namespace fernholt::auth
