/*
 * Checks the exact Content-Security-Policy text built from a set of origins plus script and inline
 * hashes, and the origin that url_origin cuts from a URL. Every origin in the hosted set is
 * different. The local set repeats origins and leaves analytics empty, which exercises merging of
 * duplicates and leaving sources out.
 */
#include "serving/content_security_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fernholt::serving {
namespace {

const policy_origins hosted{
    .backend_canonical = "https://abcdefgh.supabase.co",
    .backend_public = "https://api.fernholt.example",
    .weather_forecast = "https://api.open-meteo.com",
    .weather_geocoding = "https://geocoding-api.open-meteo.com",
    .analytics_tag = "https://tags.example",
    .analytics_collector = "https://collect.example",
};

const policy_origins local{
    .backend_canonical = "http://127.0.0.1:54321",
    .backend_public = "http://127.0.0.1:54321",
    .weather_forecast = "http://127.0.0.1:8081",
    .weather_geocoding = "http://127.0.0.1:8081",
    .analytics_tag = "",
    .analytics_collector = "",
};

const std::vector<std::string_view> script_hashes{"'sha256-one='", "'sha256-two='"};

TEST(ContentSecurityPolicy, NamesEveryOriginAndHash) {
  const std::vector<std::string_view> inline_hashes{"'sha256-inline='"};
  // Directives come in a fixed order. script-src lists the analytics tag, then the script hashes,
  // then the inline hashes. img-src adds both backends and the collector, and connect-src pairs
  // each backend with its wss form.
  EXPECT_EQ(content_security_policy(hosted, script_hashes, inline_hashes),
            "default-src 'self'; "
            "script-src 'self' https://tags.example 'sha256-one=' 'sha256-two=' "
            "'sha256-inline='; "
            "style-src 'self' 'unsafe-inline'; "
            "img-src 'self' data: blob: https://abcdefgh.supabase.co https://api.fernholt.example "
            "https://collect.example; "
            "font-src 'self' data:; "
            "connect-src 'self' https://abcdefgh.supabase.co wss://abcdefgh.supabase.co "
            "https://api.fernholt.example wss://api.fernholt.example https://api.open-meteo.com "
            "https://geocoding-api.open-meteo.com https://tags.example https://collect.example; "
            "object-src 'none'; "
            "base-uri 'self'; "
            "form-action 'self'; "
            "frame-ancestors 'none'");
}

TEST(ContentSecurityPolicy, NamesRepeatedSourcesOnceAndLeavesOutMissingAnalytics) {
  const std::vector<std::string_view> inline_hashes{"'sha256-two='", "'sha256-three='"};
  // Equal backend origins appear once, and an http backend pairs with ws. The two equal weather
  // origins also collapse to one. Empty analytics origins add nothing. 'sha256-two=', given as
  // both a script hash and an inline hash, is named once.
  EXPECT_EQ(content_security_policy(local, script_hashes, inline_hashes),
            "default-src 'self'; "
            "script-src 'self' 'sha256-one=' 'sha256-two=' 'sha256-three='; "
            "style-src 'self' 'unsafe-inline'; "
            "img-src 'self' data: blob: http://127.0.0.1:54321; "
            "font-src 'self' data:; "
            "connect-src 'self' http://127.0.0.1:54321 ws://127.0.0.1:54321 "
            "http://127.0.0.1:8081; "
            "object-src 'none'; "
            "base-uri 'self'; "
            "form-action 'self'; "
            "frame-ancestors 'none'");
}

TEST(UrlOrigin, KeepsSchemeAndAuthorityOnly) {
  const struct {
    std::string_view url;
    std::string_view origin;
  } cases[] = {
      {"https://api.open-meteo.com/v1/forecast", "https://api.open-meteo.com"},
      {"http://127.0.0.1:54321", "http://127.0.0.1:54321"},
      {"https://fernholt.example/", "https://fernholt.example"},
      {"https://host:8443?query=1", "https://host:8443"},
      {"https://host#fragment", "https://host"},
      {"", ""},
      {"127.0.0.1:54321", ""},
      {"://host", ""},
  };
  // Path, query, fragment and trailing slash are dropped. An empty string, a URL with no scheme,
  // or an empty scheme all give an empty origin.
  for (const auto& [url, origin] : cases) {
    EXPECT_EQ(url_origin(url), origin) << url;
  }
}

}  // namespace
}  // namespace fernholt::serving
