/*
 * Reads the Prefer headers into a preferences value, checks them under strict handling, and parses
 * the Accept, Range and profile headers. parse_preferences splits each Prefer header on commas,
 * trims each token and compares it exactly, case included, with a fixed table, then with the tx
 * tokens when they are allowed, then with `max-affected=N`; anything else lands in `invalid`.
 * check_strict and check_max_affected only read that result, so parse_preferences must come first.
 * applied() rebuilds the Preference-Applied value from the fields that ended up set, not from the
 * tokens as sent.
 */
#include "rest/preferences.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "rest/errors.h"

namespace fernholt::rest {
namespace {

// Whitespace per the C locale; the cast to unsigned char keeps bytes above 127 from reaching
// isspace as negative values.
std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
    text.remove_suffix(1);
  }
  return text;
}

// Visits every piece, empty ones included: `a,,b` gives `a`, an empty item, then `b`, and an empty
// list gives one empty item, so callers must skip empties themselves.
template <class Visit>
void for_each_item(std::string_view list, char separator, Visit visit) {
  while (true) {
    const std::size_t cut = list.find(separator);
    visit(trim(list.substr(0, cut)));
    if (cut == std::string_view::npos) return;
    list.remove_prefix(cut + 1);
  }
}

// Accepts only a whole string of decimal digits with an optional leading minus that fits in int64;
// an empty string, `12x`, `+5`, ` 5` or an overflowing value fail.
bool parse_number(std::string_view text, std::int64_t& value) {
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  return problem == std::errc() && end == text.data() + text.size() && !text.empty();
}

using setter = void (*)(preferences&);
using p = preferences;

// The preferences that are always understood, each with what it sets.
constexpr std::pair<std::string_view, setter> known[] = {
    {"return=minimal", [](p& in) { in.return_pref = p::returned::minimal; }},
    {"return=representation", [](p& in) { in.return_pref = p::returned::representation; }},
    {"return=headers-only", [](p& in) { in.return_pref = p::returned::headers_only; }},
    {"count=exact", [](p& in) { in.count = p::counting::exact; }},
    {"count=planned", [](p& in) { in.count = p::counting::planned; }},
    {"count=estimated", [](p& in) { in.count = p::counting::estimated; }},
    {"resolution=merge-duplicates",
     [](p& in) { in.on_duplicate = p::resolution::merge_duplicates; }},
    {"resolution=ignore-duplicates",
     [](p& in) { in.on_duplicate = p::resolution::ignore_duplicates; }},
    {"missing=default", [](p& in) { in.missing_default = true; }},
    {"missing=null", [](p& in) { in.missing_default = false; }},
    {"params=single-object", [](p& in) { in.params_single_object = true; }},
    {"handling=strict", [](p& in) { in.handling_pref = p::handling::strict; }},
    {"handling=lenient", [](p& in) { in.handling_pref = p::handling::lenient; }},
};

// Whether the token was understood (and so taken).
bool apply(preferences& into, std::string_view token, bool tx_override) {
  // A later token for the same field overwrites an earlier one: `return=minimal,
  // return=representation` ends as representation.
  for (const auto& [name, take] : known) {
    if (token == name) {
      take(into);
      return true;
    }
  }
  // Without the override these tokens fall through, fail the max-affected test and are reported as
  // not understood.
  if (tx_override && (token == "tx=commit" || token == "tx=rollback")) {
    into.tx = token == "tx=commit" ? p::transaction_end::commit : p::transaction_end::rollback;
    return true;
  }
  // `max-affected=-1` is refused because the bound must not be negative; an accepted bound is
  // stored whatever the handling, and applied() and check_max_affected honour it only under strict
  // handling.
  constexpr std::string_view bound_name = "max-affected=";
  std::int64_t bound = 0;
  if (token.starts_with(bound_name) && parse_number(token.substr(bound_name.size()), bound) &&
      bound >= 0) {
    into.max_affected = bound;
    return true;
  }
  return false;
}

// Lowercases byte by byte, so only ASCII letters change.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// The order of the parts is fixed here, not the order sent, and `missing=null` is never listed
// because it only leaves `missing_default` false.
std::string preferences::applied() const {
  std::vector<std::string> parts;
  if (return_pref == returned::minimal) parts.emplace_back("return=minimal");
  if (return_pref == returned::representation) parts.emplace_back("return=representation");
  if (return_pref == returned::headers_only) parts.emplace_back("return=headers-only");
  if (count == counting::exact) parts.emplace_back("count=exact");
  if (count == counting::planned) parts.emplace_back("count=planned");
  if (count == counting::estimated) parts.emplace_back("count=estimated");
  if (on_duplicate == resolution::merge_duplicates) {
    parts.emplace_back("resolution=merge-duplicates");
  }
  if (on_duplicate == resolution::ignore_duplicates) {
    parts.emplace_back("resolution=ignore-duplicates");
  }
  if (missing_default) parts.emplace_back("missing=default");
  if (params_single_object) parts.emplace_back("params=single-object");
  if (tx == transaction_end::commit) parts.emplace_back("tx=commit");
  if (tx == transaction_end::rollback) parts.emplace_back("tx=rollback");
  if (handling_pref == handling::strict) parts.emplace_back("handling=strict");
  if (handling_pref == handling::lenient) parts.emplace_back("handling=lenient");
  // A bound is kept only under strict handling, so only then is it applied.
  if (strict() && max_affected) {
    parts.push_back("max-affected=" + std::to_string(*max_affected));
  }
  // Parts joined with ", ", e.g. `return=minimal, count=exact`; nothing set gives an empty string.
  std::string joined;
  for (const auto& part : parts) {
    if (!joined.empty()) joined += ", ";
    joined += part;
  }
  return joined;
}

// Every Prefer header is read; empty tokens, such as from `a,,b` or a trailing comma, are skipped
// rather than counted as invalid.
preferences parse_preferences(const http::header_map& headers, bool tx_override) {
  preferences parsed;
  const auto [first, last] = headers.equal_range("Prefer");
  for (auto it = first; it != last; ++it) {
    for_each_item(it->second, ',', [&](std::string_view token) {
      if (!token.empty() && !apply(parsed, token, tx_override)) {
        parsed.invalid.emplace_back(token);
      }
    });
  }
  return parsed;
}

// Without strict handling, unknown tokens are let through; with it, the detail lists each one in
// the order sent, e.g. `Invalid preferences: foo, tx=commit` when the tx override is off.
result<nothing, api_error> check_strict(const preferences& prefer) {
  if (!prefer.strict() || prefer.invalid.empty()) return nothing{};
  std::string listed;
  for (const auto& token : prefer.invalid) {
    if (!listed.empty()) listed += ", ";
    listed += token;
  }
  return rest_error(400, "PGRST122", "Invalid preferences given with handling=strict",
                    "Invalid preferences: " + listed);
}

// With `handling=strict, max-affected=5`, 5 affected rows pass and 6 fail; without strict handling
// or without a bound, any count passes.
result<nothing, api_error> check_max_affected(const preferences& prefer, std::int64_t affected) {
  if (!prefer.strict() || !prefer.max_affected || affected <= *prefer.max_affected) {
    return nothing{};
  }
  return rest_error(400, "PGRST124", "Query result exceeds max-affected preference constraint",
                    "The query affects " + std::to_string(affected) + " rows");
}

// Ranges are tried in the order sent, q-values are not weighed, and the first known type wins; a
// missing or blank header gives the default array media.
result<media, api_error> negotiate_media(std::optional<std::string_view> accept) {
  if (!accept || trim(*accept).empty()) return media{};
  std::optional<media> chosen;
  for_each_item(*accept, ',', [&](std::string_view range) {
    // Once a range has been chosen, the ones after it are skipped.
    if (chosen) return;
    std::string_view type = trim(range.substr(0, range.find(';')));
    // The range is already trimmed at the front, so everything after the type's length is the `;`
    // and its parameters.
    const std::string parameters = lower(range.substr(std::min(range.size(), type.size())));
    // Found anywhere in the lowered parameters, so `; NULLS=STRIPPED` counts as well.
    const bool stripped = parameters.find("nulls=stripped") != std::string::npos;
    const std::string name = lower(type);
    // The generic JSON types always give the default media: `application/json;nulls=stripped`
    // keeps nulls, while the pgrst array type with the same parameter strips them.
    if (name == "application/json" || name == "application/*" || name == "*/*") {
      chosen = media{};
    } else if (name == "application/vnd.pgrst.array+json") {
      chosen = media{false, stripped};
    } else if (name == "application/vnd.pgrst.object+json") {
      chosen = media{true, stripped};
    }
  });
  if (!chosen) {
    return rest_error(406, "PGRST107",
                      "None of these media types are available: " + std::string(trim(*accept)));
  }
  return *chosen;
}

// `items=0-9` gives first 0 and last 9, and `10-` gives first 10 with no last; `-5`, `a-b` or text
// with no dash give nullopt, not an error, and only an upper bound below the lower one is 416.
result<std::optional<row_range>, api_error> parse_range(std::optional<std::string_view> header) {
  if (!header) return std::optional<row_range>();
  std::string_view text = trim(*header);
  // Six is the length of `items=`.
  if (text.starts_with("items=")) text.remove_prefix(6);
  const std::size_t dash = text.find('-');
  row_range range;
  if (dash == std::string_view::npos || !parse_number(text.substr(0, dash), range.first)) {
    return std::optional<row_range>();
  }
  const std::string_view upper = text.substr(dash + 1);
  if (!upper.empty()) {
    std::int64_t last = 0;
    if (!parse_number(upper, last)) return std::optional<row_range>();
    if (last < range.first) {
      return rest_error(416, "PGRST103", "Requested range not satisfiable",
                        "The lower boundary must be lower than or equal to the upper boundary in "
                        "the Range header.");
    }
    range.last = last;
  }
  return std::optional<row_range>(range);
}

// Accept-Profile is checked before Content-Profile; an absent header passes, surrounding
// whitespace is ignored and the name is compared case-sensitively.
result<nothing, api_error> check_profile(const http::request& incoming) {
  for (const char* header : {"Accept-Profile", "Content-Profile"}) {
    const auto profile = incoming.header(header);
    if (profile && trim(*profile) != "public") {
      return rest_error(406, "PGRST106", "Invalid schema: " + std::string(trim(*profile)), {},
                        "Only the following schemas are exposed: public");
    }
  }
  return nothing{};
}

}  // namespace fernholt::rest
