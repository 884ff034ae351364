/*
 * Answers browser preflight requests and marks ordinary replies so that only listed origins can
 * read them. preflight handles the OPTIONS exchange alone: it refuses an unknown origin with 403,
 * or answers 204 with the allowed methods and headers. decorate runs on other replies and adds the
 * origin echo and exposed headers. Both rely on allows.
 */
#include "http/cors.h"

#include <algorithm>

namespace fernholt::http {

namespace {

// Everything the official client and its storage, functions and realtime parts send.
constexpr std::string_view allowed_request_headers =
    "apikey, authorization, content-type, accept, accept-profile, content-profile, prefer, range, "
    "x-client-info, x-upsert, x-metadata, cache-control, x-supabase-api-version, x-region, "
    "x-retry-count";

// What the client reads from replies beyond the headers browsers always expose.
constexpr std::string_view exposed_headers =
    "Content-Range, Content-Location, Content-Length, X-Total-Count, X-Supabase-Api-Version, "
    "X-Relay-Error, X-Request-Id, Link, Location";

constexpr std::string_view allowed_methods = "GET, HEAD, POST, PUT, PATCH, DELETE, OPTIONS";

constexpr std::string_view preflight_lifetime_seconds = "3600";

}  // namespace

cors_policy::cors_policy(std::vector<std::string> allowed_origins)
    : allowed_(std::move(allowed_origins)) {}

bool cors_policy::allows(std::string_view origin) const {
  // Exact, case-sensitive match against the configured origins; an empty list allows none.
  return std::find(allowed_.begin(), allowed_.end(), origin) != allowed_.end();
}

std::optional<response> cors_policy::preflight(const request& incoming) const {
  const auto origin = incoming.header("Origin");
  // All three are required: an OPTIONS without Access-Control-Request-Method is an ordinary
  // request and is left for the normal handlers.
  if (incoming.method != "OPTIONS" || !origin ||
      !incoming.header("Access-Control-Request-Method")) {
    return std::nullopt;
  }
  if (!allows(*origin)) {
    // Vary marks this refusal as specific to the origin, so a cache does not replay it for an
    // allowed one.
    response refused = response::json(403, {{"message", "origin not allowed"}});
    refused.headers.emplace("Vary", "Origin");
    return refused;
  }
  response allowed = response::empty(204);
  // The caller's own origin is echoed back, never a wildcard.
  allowed.headers.emplace("Access-Control-Allow-Origin", std::string(*origin));
  allowed.headers.emplace("Access-Control-Allow-Methods", std::string(allowed_methods));
  allowed.headers.emplace("Access-Control-Allow-Headers", std::string(allowed_request_headers));
  allowed.headers.emplace("Access-Control-Max-Age", std::string(preflight_lifetime_seconds));
  allowed.headers.emplace("Vary", "Origin");
  return allowed;
}

void cors_policy::decorate(const request& incoming, response& outgoing) const {
  // A substring test, so an existing "Vary: Accept-Encoding, Origin" counts and no second Origin
  // entry is added.
  const auto [first, last] = outgoing.headers.equal_range("Vary");
  const bool varies = std::any_of(first, last, [](const auto& header) {
    return header.second.find("Origin") != std::string::npos;
  });
  if (!varies) {
    outgoing.headers.emplace("Vary", "Origin");
  }
  const auto origin = incoming.header("Origin");
  // A reply to a missing or unlisted origin keeps its Vary header but gets no Access-Control
  // headers.
  if (!origin || !allows(*origin)) {
    return;
  }
  // headers holds repeated names, so a value set by the handler is removed first; otherwise the
  // reply would carry two values.
  outgoing.headers.erase("Access-Control-Allow-Origin");
  outgoing.headers.emplace("Access-Control-Allow-Origin", std::string(*origin));
  outgoing.headers.emplace("Access-Control-Expose-Headers", std::string(exposed_headers));
}

}  // namespace fernholt::http
