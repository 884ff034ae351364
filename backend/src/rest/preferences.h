#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "http/api_error.h"
#include "http/message.h"

namespace fernholt::rest {

// The `Prefer` header (possibly several, each a comma-separated list). Unknown preferences are
// ignored, as a lenient server does.
struct preferences {
  enum class returned { unspecified, minimal, representation, headers_only };
  enum class counting { none, exact, planned, estimated };
  enum class resolution { none, merge_duplicates, ignore_duplicates };

  returned return_pref = returned::unspecified;
  counting count = counting::none;
  resolution on_duplicate = resolution::none;
  bool missing_default = false;
  bool params_single_object = false;

  // The `Preference-Applied` value for the preferences that were honoured.
  [[nodiscard]] std::string applied() const;
};
preferences parse_preferences(const http::header_map& headers);

// What the `Accept` header asks for: an array of rows (the default) or exactly one object, and
// whether null members are left out. Anything else is 406 (PGRST107).
struct media {
  bool single_object = false;
  bool strip_nulls = false;
};
result<media, api_error> negotiate_media(std::optional<std::string_view> accept);

// `Range: 0-9` (also `items=0-9` and the open `10-`). Nullopt when absent or not understood,
// as for an ordinary server; an inverted range is 416 (PGRST103).
struct row_range {
  std::int64_t first = 0;
  std::optional<std::int64_t> last;
};
result<std::optional<row_range>, api_error> parse_range(std::optional<std::string_view> header);

// `Accept-Profile` / `Content-Profile`: only the schema "public" is exposed (406, PGRST106).
result<nothing, api_error> check_profile(const http::request& incoming);

}  // namespace fernholt::rest
