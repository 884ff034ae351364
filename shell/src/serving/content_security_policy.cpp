/*
 * Builds the Content-Security-Policy value from fixed directives and from ones assembled from the
 * given origins and script hashes, joined in a fixed order. The directive helper keeps sources in
 * the order first added and skips empty and repeated ones. An origin left empty therefore drops
 * out instead of leaving a gap. The same holds for the WebSocket form of an origin that is not
 * http(s). Backend origins are allowed in connect-src both as given and in that WebSocket form.
 */
#include "serving/content_security_policy.h"

#include <algorithm>
#include <vector>

namespace fernholt::serving {

namespace {

// The WebSocket form of an http(s) origin; empty for any other scheme.
std::string websocket_origin(std::string_view origin) {
  if (origin.starts_with("https://")) {
    return "wss://" + std::string(origin.substr(8));
  }
  if (origin.starts_with("http://")) {
    return "ws://" + std::string(origin.substr(7));
  }
  return {};
}

class directive {
 public:
  explicit directive(std::string_view name) : name_(name) {}

  // A linear search keeps each source once, so a backend whose canonical and public origins are
  // equal is listed a single time.
  directive& add(std::string_view source) {
    if (!source.empty() && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
      sources_.push_back(source);
    }
    return *this;
  }

  directive& add(std::span<const std::string_view> sources) {
    for (const std::string_view source : sources) {
      add(source);
    }
    return *this;
  }

  // Gives the name followed by each source after a single space, e.g. "img-src 'self' data:
  // blob:".
  [[nodiscard]] std::string text() const {
    std::string out(name_);
    for (const std::string_view source : sources_) {
      out += ' ';
      out += source;
    }
    return out;
  }

 private:
  // These are views, so each added string must outlive text(). Here every directive is a temporary
  // that ends within its own initialiser, and the WebSocket strings are locals of the caller.
  std::string_view name_;
  std::vector<std::string_view> sources_;
};

}  // namespace

std::string content_security_policy(const policy_origins& origins,
                                    std::span<const std::string_view> script_hashes,
                                    std::span<const std::string_view> inline_script_hashes) {
  const std::string canonical_websocket = websocket_origin(origins.backend_canonical);
  const std::string public_websocket = websocket_origin(origins.backend_public);

  const std::string directives[] = {
      "default-src 'self'",
      directive("script-src")
          .add("'self'")
          .add(origins.analytics_tag)
          .add(script_hashes)
          .add(inline_script_hashes)
          .text(),
      "style-src 'self' 'unsafe-inline'",
      directive("img-src")
          .add("'self'")
          .add("data:")
          .add("blob:")
          .add(origins.backend_canonical)
          .add(origins.backend_public)
          .add(origins.analytics_collector)
          .text(),
      "font-src 'self' data:",
      directive("connect-src")
          .add("'self'")
          .add(origins.backend_canonical)
          .add(canonical_websocket)
          .add(origins.backend_public)
          .add(public_websocket)
          .add(origins.weather_forecast)
          .add(origins.weather_geocoding)
          .add(origins.analytics_tag)
          .add(origins.analytics_collector)
          .text(),
      "object-src 'none'",
      "base-uri 'self'",
      "form-action 'self'",
      "frame-ancestors 'none'",
  };

  // Directives are separated by "; " with no separator before the first or after the last.
  std::string policy;
  for (const std::string& text : directives) {
    if (!policy.empty()) {
      policy += "; ";
    }
    policy += text;
  }
  return policy;
}

}  // namespace fernholt::serving
