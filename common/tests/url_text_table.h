/*
 * Holds the expected results of each URL text reading as data. url_text_test.cpp runs the same
 * rows through every reading, and one row shows at a glance where lenient, lenient_form,
 * strict_form and strict part ways. Decode rows give the decoded text for each reading, and split
 * rows give the names and values of a query. UTF-8 rows say whether a text passes validation, both
 * without and with control characters refused.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How each reading of URL text spells the same input, one row per point where the readings
// differ or where one of them is easy to get wrong. Nothing (std::nullopt) means the reading
// refuses the input.
namespace fernholt::url_text_table {

using namespace std::string_literals;

using pairs = std::vector<std::pair<std::string, std::string>>;

// The readings: request paths and the HTTP layer's query (`lenient`), table queries
// (`lenient_form`), posted forms (`strict_form`) and the addresses of stored objects (`strict`).
struct decode_row {
  // Printed beside a failed expectation to name the row.
  std::string_view why;
  std::string input;
  std::optional<std::string> lenient;
  std::optional<std::string> lenient_form;
  std::optional<std::string> strict_form;
  // strict keeps bytes that are not UTF-8 ("%FF" gives that byte) and refuses only malformed
  // escapes. strict_form refuses both.
  std::optional<std::string> strict;
};

// The "%%41" row traces the decoder. The first "%" is followed by "%4", not two hex digits, so the
// lenient readings keep it and move on; the next "%41" becomes "A", giving "%A". "%2541" gives
// "%41" because a decoded "%" is never read again.
inline const std::vector<decode_row> decode_rows = {
    {"plain text", "/plain", "/plain", "/plain", "/plain", "/plain"},
    {"an escaped blank", "/a%20b", "/a b", "/a b", "/a b", "/a b"},
    {"hex digits in either case", "%4a%4A", "JJ", "JJ", "JJ", "JJ"},
    {"an escaped slash is a slash", "a%2Fb", "a/b", "a/b", "a/b", "a/b"},
    {"an escaped plus is a plus", "1%2B1", "1+1", "1+1", "1+1", "1+1"},
    {"a plus", "Snake+plant", "Snake+plant", "Snake plant", "Snake plant", "Snake+plant"},
    {"escaped UTF-8", "/caf%C3%A9", "/caf\xc3\xa9", "/caf\xc3\xa9", "/caf\xc3\xa9", "/caf\xc3\xa9"},
    {"raw UTF-8", "caf\xc3\xa9", "caf\xc3\xa9", "caf\xc3\xa9", "caf\xc3\xa9", "caf\xc3\xa9"},
    {"an escaped NUL", "%00", "\0"s, "\0"s, "\0"s, "\0"s},
    {"decoded once only", "%2541", "%41", "%41", "%41", "%41"},
    {"a lone percent", "%", "%", "%", std::nullopt, std::nullopt},
    {"a percent at the end", "/end%", "/end%", "/end%", std::nullopt, std::nullopt},
    {"an escape cut short", "%4", "%4", "%4", std::nullopt, std::nullopt},
    {"an escape cut short after text", "p%2.jpg", "p%2.jpg", "p%2.jpg", std::nullopt, std::nullopt},
    {"no hex digits", "%zz", "%zz", "%zz", std::nullopt, std::nullopt},
    {"one hex digit", "%4g", "%4g", "%4g", std::nullopt, std::nullopt},
    {"a malformed escape before a good one", "%%41", "%A", "%A", std::nullopt, std::nullopt},
    {"an escaped byte that is not UTF-8", "%FF", "\xff", "\xff", std::nullopt, "\xff"},
    {"escaped UTF-8 cut short", "%C3", "\xc3", "\xc3", std::nullopt, "\xc3"},
    {"a raw byte that is not UTF-8", "a\xff", "a\xff", "a\xff", std::nullopt, "a\xff"},
    {"an escaped surrogate", "%ED%A0%80", "\xed\xa0\x80", "\xed\xa0\x80", std::nullopt,
     "\xed\xa0\x80"},
};

// Splitting a query into names and values, before each is decoded as its reading says.
struct split_row {
  std::string_view why;
  std::string_view raw;
  std::optional<pairs> lenient;
  std::optional<pairs> lenient_form;
  // A missing expectation means that reading refuses the whole query. strict_form does so when any
  // single name or value is malformed, while the lenient readings keep the malformed piece as
  // written. The table has no strict column.
  std::optional<pairs> strict_form;
};

// These rows fix the order of work: "&" and the first "=" are found in the raw text before
// decoding, so "x%3Dy=1%3D1" yields the name "x=y". Pieces left empty by a leading, doubled or
// trailing "&" are dropped.
inline const std::vector<split_row> split_rows = {
    {"nothing", "", pairs{}, pairs{}, pairs{}},
    {"pairs in order, repeats kept", "a=1&b=2&a=3", pairs{{"a", "1"}, {"b", "2"}, {"a", "3"}},
     pairs{{"a", "1"}, {"b", "2"}, {"a", "3"}}, pairs{{"a", "1"}, {"b", "2"}, {"a", "3"}}},
    {"empty pieces are skipped", "&&a=1&", pairs{{"a", "1"}}, pairs{{"a", "1"}}, pairs{{"a", "1"}}},
    {"a name without a value", "flag&b=", pairs{{"flag", ""}, {"b", ""}},
     pairs{{"flag", ""}, {"b", ""}}, pairs{{"flag", ""}, {"b", ""}}},
    {"a value without a name", "=x", pairs{{"", "x"}}, pairs{{"", "x"}}, pairs{{"", "x"}}},
    {"the first = splits", "a=b=c", pairs{{"a", "b=c"}}, pairs{{"a", "b=c"}}, pairs{{"a", "b=c"}}},
    {"split before decoding", "x%3Dy=1%3D1&%26=%26", pairs{{"x=y", "1=1"}, {"&", "&"}},
     pairs{{"x=y", "1=1"}, {"&", "&"}}, pairs{{"x=y", "1=1"}, {"&", "&"}}},
    {"names and values decode alike", "a+b=c+d", pairs{{"a+b", "c+d"}}, pairs{{"a b", "c d"}},
     pairs{{"a b", "c d"}}},
    {"one malformed value", "a=%zz&b=1", pairs{{"a", "%zz"}, {"b", "1"}},
     pairs{{"a", "%zz"}, {"b", "1"}}, std::nullopt},
    {"one malformed name", "%zz=1&b=1", pairs{{"%zz", "1"}, {"b", "1"}},
     pairs{{"%zz", "1"}, {"b", "1"}}, std::nullopt},
};

// Whether a text is well-formed UTF-8 (`utf8`), and also free of control characters, C0, DEL
// and C1 (`printable`).
struct utf8_row {
  std::string_view why;
  std::string text;
  // utf8 is the expectation for plain validation, and printable is the expectation with
  // refuse_controls set. No row has printable true where utf8 is false.
  bool utf8;
  bool printable;
};

// The rows pin the edges on both sides. The last code point, a noncharacter and a byte order mark
// pass, while overlong forms, a surrogate, a code point past U+10FFFF and truncated sequences
// fail. For printable, NUL, tab and newline count as controls, while the no-break space just above
// C1 does not.
inline const std::vector<utf8_row> utf8_rows = {
    {"nothing", "", true, true},
    {"ASCII", "plain", true, true},
    {"a blank", "a b", true, true},
    {"two-byte letters", "\xc3\xa4\xc3\xb6\xc3\xbc", true, true},
    {"a three-byte sign", "\xe2\x82\xac", true, true},
    {"a four-byte sign", "\xf0\x9f\x8c\xbf", true, true},
    {"the last code point", "\xf4\x8f\xbf\xbf", true, true},
    {"a byte order mark",
     "\xef\xbb\xbf"
     "a",
     true, true},
    {"a noncharacter", "\xef\xbf\xbe", true, true},
    {"a no-break space, just past C1", "\xc2\xa0", true, true},
    {"NUL", "a\0b"s, true, false},
    {"a tab", "a\tb", true, false},
    {"a newline", "a\nb", true, false},
    {"the last C0 control", "\x1f", true, false},
    {"DEL", "\x7f", true, false},
    {"the first C1 control", "\xc2\x80", true, false},
    {"NEL, a C1 control", "\xc2\x85", true, false},
    {"the last C1 control", "\xc2\x9f", true, false},
    {"a stray continuation byte", "\x80", false, false},
    {"an overlong slash", "\xc0\xaf", false, false},
    {"an overlong three-byte form", "\xe0\x80\xaf", false, false},
    {"an overlong four-byte form", "\xf0\x80\x80\xaf", false, false},
    {"a surrogate", "\xed\xa0\x80", false, false},
    {"past U+10FFFF", "\xf4\x90\x80\x80", false, false},
    {"a five-byte lead", "\xf8\x88\x80\x80\x80", false, false},
    {"0xFF", "\xff", false, false},
    {"cut short", "\xe2\x82", false, false},
    {"cut short after text", "a\xc3", false, false},
    {"a lead without its continuation",
     "\xc3"
     "a",
     false, false},
};

}  // namespace fernholt::url_text_table
