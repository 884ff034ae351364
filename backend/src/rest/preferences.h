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

// The `Prefer` header (possibly several, each a comma-separated list). Preferences this server
// does not know or cannot fulfil are ignored, unless the client asks for `handling=strict`.
struct preferences {
  enum class returned { unspecified, minimal, representation, headers_only };
  enum class counting { none, exact, planned, estimated };
  enum class resolution { none, merge_duplicates, ignore_duplicates };
  enum class handling { unspecified, lenient, strict };
  enum class transaction_end { unspecified, commit, rollback };

  returned return_pref = returned::unspecified;
  counting count = counting::none;
  resolution on_duplicate = resolution::none;
  bool missing_default = false;
  bool params_single_object = false;
  handling handling_pref = handling::unspecified;
  // Only with `handling=strict`: a bound on the rows a PATCH, DELETE or call may touch.
  std::optional<std::int64_t> max_affected;
  // Only where the server lets the client choose how its transaction ends.
  transaction_end tx = transaction_end::unspecified;
  // What was not understood, in the order sent: refused under `handling=strict`.
  std::vector<std::string> invalid;

  // The `Preference-Applied` value for the preferences that were honoured.
  [[nodiscard]] std::string applied() const;
  [[nodiscard]] bool strict() const { return handling_pref == handling::strict; }
  [[nodiscard]] bool rolls_back() const { return tx == transaction_end::rollback; }
};
// `tx_override`: whether `tx=commit` / `tx=rollback` are honoured (otherwise they count as not
// understood).
preferences parse_preferences(const http::header_map& headers, bool tx_override = false);

// PGRST122 when `handling=strict` came with preferences that were not understood.
result<nothing, api_error> check_strict(const preferences& prefer);

// PGRST124 when `handling=strict, max-affected=N` came and `affected` rows exceed N.
result<nothing, api_error> check_max_affected(const preferences& prefer, std::int64_t affected);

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
