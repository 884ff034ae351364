/*
 * Runs decode_utf8_lossy over named byte strings and compares with the expected text: valid
 * sequences, NUL bytes and a byte order mark after the start are kept, a leading one is dropped,
 * and each rejected byte becomes its own copy of the same substitute sequence.
 */
#include "release/decode_utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace fernholt::release {
namespace {

using namespace std::string_view_literals;

struct decode_case {
  std::string_view name;
  std::string_view bytes;
  std::string_view text;
};

// GoogleTest prints a failing parameter with this, so a case shows up by its name rather than its
// raw bytes.
void PrintTo(const decode_case& test, std::ostream* out) { *out << test.name; }

class decode_utf8_lossy_test : public ::testing::TestWithParam<decode_case> {};

TEST_P(decode_utf8_lossy_test, ReplacesOnlyInvalidBytes) {
  EXPECT_EQ(decode_utf8_lossy(GetParam().bytes), GetParam().text);
}

// The sv literals keep embedded NUL bytes within the view's length; a literal is split after a hex
// escape so the following letter is not read as more hex digits, as with a\xff followed by b. Each
// case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, decode_utf8_lossy_test,
    ::testing::Values(
        decode_case{"Empty", ""sv, ""sv},
        decode_case{"Ascii", R"({"releases":[]})"sv, R"({"releases":[]})"sv},
        decode_case{"MultiByteKept", "Feuille \xc3\xa9t\xc3\xa9 \xf0\x9f\x8c\xb1"sv,
                    "Feuille \xc3\xa9t\xc3\xa9 \xf0\x9f\x8c\xb1"sv},
        decode_case{"StrayByte",
                    "a\xff"
                    "b"sv,
                    "a\xef\xbf\xbd"
                    "b"sv},
        decode_case{"TruncatedSequenceAtEnd", "ok\xe2\x82"sv, "ok\xef\xbf\xbd\xef\xbf\xbd"sv},
        decode_case{"OverlongSlash", "\xc0\xaf"sv, "\xef\xbf\xbd\xef\xbf\xbd"sv},
        decode_case{"LeadingByteOrderMarkDropped", "\xef\xbb\xbf{}"sv, "{}"sv},
        decode_case{"LaterByteOrderMarkKept", "{\xef\xbb\xbf}"sv, "{\xef\xbb\xbf}"sv},
        decode_case{"NulKept", "a\0b\0"sv, "a\0b\0"sv},
        decode_case{"NulNextToInvalid", "\xff\0\xfe"sv, "\xef\xbf\xbd\0\xef\xbf\xbd"sv}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace fernholt::release
