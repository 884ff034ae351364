#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fernholt::url {

using name_values = std::vector<std::pair<std::string, std::string>>;

// How one kind of URL text is read.
struct decode_rules {
  bool plus_is_space = false;       // "+" is a blank, as HTML forms and URLSearchParams write it
  bool refuse_bad_escapes = false;  // a "%" without two hex digits refuses the text
  bool require_utf8 = false;        // the decoded bytes must be UTF-8 (see common/utf8.h)
};

// The readings the programs use, named here so that the callers of one kind read alike.
//
// Request paths and the HTTP layer's query, as browsers treat them: "+" is itself and a
// malformed escape stands as written, so no request is refused for its spelling alone.
inline constexpr decode_rules lenient{};
// Table queries, which the client builds with URLSearchParams (`eq.Snake+plant` means
// "Snake plant"); otherwise as lenient as a path.
inline constexpr decode_rules lenient_form{.plus_is_space = true};
// Posted forms, whose values become account data: nothing malformed gets through.
inline constexpr decode_rules strict_form{
    .plus_is_space = true, .refuse_bad_escapes = true, .require_utf8 = true};
// Addresses of stored objects: a malformed one names no object of ours.
inline constexpr decode_rules strict{.refuse_bad_escapes = true};

// The text with every "%XY" replaced by the byte XY. Nothing when the rules refuse it; rules
// that refuse nothing (`lenient`, `lenient_form`) always give a text.
std::optional<std::string> percent_decode(std::string_view text, decode_rules rules);

// "a=1&b=2" as names and values in order: pieces between "&" (empty ones skipped), each split at
// its first "=" (without one, the value is empty), and only then decoded, so an escaped "&" or
// "=" stays inside its name or value. Nothing when the rules refuse any name or value.
std::optional<name_values> split_query(std::string_view raw, decode_rules rules);

// Percent-encodes every byte but the unreserved characters (letters, digits, "-", ".", "_",
// "~") and those in `kept`.
std::string percent_encode(std::string_view text, std::string_view kept = {});

}  // namespace fernholt::url
