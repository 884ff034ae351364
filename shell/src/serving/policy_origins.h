#pragma once

#include <string>
#include <string_view>

namespace fernholt::serving {

// The outside origins the page may reach, as the content-security policy names them. An empty
// analytics origin means the build has no analytics.
struct policy_origins {
  std::string backend_canonical;  // the backend project's own origin
  std::string backend_public;     // the origin of the backend's public base address
  std::string weather_forecast;
  std::string weather_geocoding;
  std::string analytics_tag;
  std::string analytics_collector;
};

// The scheme and authority of an absolute URL ("https://host:port"), without path, query or
// fragment; empty when the text has no "scheme://".
constexpr std::string_view url_origin(std::string_view url) {
  const std::size_t scheme_end = url.find("://");
  if (scheme_end == url.npos || scheme_end == 0) {
    return {};
  }
  return url.substr(0, url.find_first_of("/?#", scheme_end + 3));
}

// The origins of this build, from the same settings file the page is built with.
policy_origins policy_origins_from_settings();

}  // namespace fernholt::serving
