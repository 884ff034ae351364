#include "serving/policy_origins.h"

#include "build_settings.h"

namespace fernholt::serving {

// A misspelt address would silently leave the page unable to reach the service, so the build
// stops instead. The analytics origins may be empty: the build then has no analytics.
static_assert(!url_origin(settings::backend_canonical_origin).empty());
static_assert(!url_origin(settings::backend_url).empty());
static_assert(!url_origin(settings::weather_forecast_url).empty());
static_assert(!url_origin(settings::weather_geocoding_url).empty());
static_assert(settings::analytics_tag_origin.empty() ||
              !url_origin(settings::analytics_tag_origin).empty());
static_assert(settings::analytics_collector_origin.empty() ||
              !url_origin(settings::analytics_collector_origin).empty());

policy_origins policy_origins_from_settings() {
  return policy_origins{
      .backend_canonical = std::string(url_origin(settings::backend_canonical_origin)),
      .backend_public = std::string(url_origin(settings::backend_url)),
      .weather_forecast = std::string(url_origin(settings::weather_forecast_url)),
      .weather_geocoding = std::string(url_origin(settings::weather_geocoding_url)),
      .analytics_tag = std::string(url_origin(settings::analytics_tag_origin)),
      .analytics_collector = std::string(url_origin(settings::analytics_collector_origin)),
  };
}

}  // namespace fernholt::serving
