/*
 * Decides which addresses a browser may be sent back to. parse reduces a URL to a lowercased
 * origin and a path. The policy built from settings allows any address on the site's origin or a
 * CORS origin, or one matching an allow-list entry exactly or by a trailing-* path prefix.
 * resolve_redirect falls back to the site URL otherwise.
 */
#include "auth/redirects.h"

#include <algorithm>
#include <cctype>

namespace fernholt::auth {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return out;
}

bool unsafe_character(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Control characters, spaces, non-ASCII bytes and backslashes make a URL unparseable, so an
  // address containing any of them is never allowed.
  return byte <= 0x20 || byte >= 0x7F || c == '\\';
}

struct parsed_url {
  std::string origin;
  std::string path;  // without query and fragment; "/" when empty
};

std::optional<parsed_url> parse(std::string_view url) {
  if (std::any_of(url.begin(), url.end(), unsafe_character)) return std::nullopt;
  const std::size_t colon = url.find("://");
  // Requires "://" with a non-empty scheme before it, so "mailto:x" or a bare path is refused;
  // scheme.front() below relies on this.
  if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
  const std::string_view scheme = url.substr(0, colon);
  const bool scheme_ok =
      std::isalpha(static_cast<unsigned char>(scheme.front())) != 0 &&
      std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
      });
  if (!scheme_ok) return std::nullopt;

  const std::string_view rest = url.substr(colon + 3);
  const std::size_t authority_end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, authority_end);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;

  parsed_url parsed{lower(scheme) + "://" + lower(authority), "/"};
  // A query or fragment right after the authority leaves the path at "/".
  if (authority_end != std::string_view::npos && rest[authority_end] == '/') {
    const std::string_view path_and_more = rest.substr(authority_end);
    parsed.path = std::string(path_and_more.substr(0, path_and_more.find_first_of("?#")));
  }
  return parsed;
}

bool matches_address(const parsed_url& candidate, std::string_view address) {
  // Allow-list entries are parsed again on every check; an entry that does not parse matches
  // nothing.
  const auto allowed = parse(address);
  if (!allowed || allowed->origin != candidate.origin) return false;
  std::string_view pattern = allowed->path;
  if (pattern.ends_with('*')) {
    while (pattern.ends_with('*')) pattern.remove_suffix(1);
    return std::string_view(candidate.path).starts_with(pattern);
  }
  // Without *, the path must be equal; query and fragment were stripped from both sides.
  return candidate.path == pattern;
}

}  // namespace

redirect_policy make_redirect_policy(const config::settings& settings) {
  // The site URL is kept as given for the fallback; unparsable site or CORS entries are skipped
  // without error.
  redirect_policy policy{settings.site_url, {}, settings.redirect_allow_list};
  if (auto site = url_origin(settings.site_url)) policy.origins.push_back(std::move(*site));
  for (const auto& origin : settings.cors_origins) {
    if (auto parsed = url_origin(origin)) policy.origins.push_back(std::move(*parsed));
  }
  return policy;
}

std::optional<std::string> url_origin(std::string_view url) {
  auto parsed = parse(url);
  if (!parsed) return std::nullopt;
  return std::move(parsed->origin);
}

bool is_allowed_redirect(const redirect_policy& policy, std::string_view requested) {
  const auto candidate = parse(requested);
  if (!candidate) return false;
  // An origin match allows any path on that origin, before the allow list is consulted.
  if (std::find(policy.origins.begin(), policy.origins.end(), candidate->origin) !=
      policy.origins.end()) {
    return true;
  }
  return std::any_of(
      policy.addresses.begin(), policy.addresses.end(),
      [&](const std::string& address) { return matches_address(*candidate, address); });
}

std::string resolve_redirect(const redirect_policy& policy, std::string_view requested) {
  if (!requested.empty() && is_allowed_redirect(policy, requested)) return std::string(requested);
  return policy.site;
}

}  // namespace fernholt::auth
