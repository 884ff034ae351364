/*
 * Runs the shared rows of url_text_table.h through each reading of percent_decode, split_query and
 * is_valid_utf8, and checks percent_encode against its own cases.
 */
#include "common/url_text.h"

#include <gtest/gtest.h>

#include "common/utf8.h"
#include "url_text_table.h"

namespace fernholt::url_text_table {
namespace {

TEST(url_text, decodes_each_reading_as_pinned) {
  for (const decode_row& row : decode_rows) {
    EXPECT_EQ(url::percent_decode(row.input, url::lenient), row.lenient) << row.why;
    EXPECT_EQ(url::percent_decode(row.input, url::lenient_form), row.lenient_form) << row.why;
    EXPECT_EQ(url::percent_decode(row.input, url::strict_form), row.strict_form) << row.why;
    EXPECT_EQ(url::percent_decode(row.input, url::strict), row.strict) << row.why;
  }
}

// Only three readings are checked here, because the table has no strict split expectations.
TEST(url_text, splits_each_reading_as_pinned) {
  for (const split_row& row : split_rows) {
    EXPECT_EQ(url::split_query(row.raw, url::lenient), row.lenient) << row.why;
    EXPECT_EQ(url::split_query(row.raw, url::lenient_form), row.lenient_form) << row.why;
    EXPECT_EQ(url::split_query(row.raw, url::strict_form), row.strict_form) << row.why;
  }
}

TEST(url_text, validates_utf8_as_pinned) {
  for (const utf8_row& row : utf8_rows) {
    EXPECT_EQ(is_valid_utf8(row.text), row.utf8) << row.why;
    // Each text is validated twice, once plainly and once with refuse_controls, against the utf8
    // and printable columns.
    EXPECT_EQ(is_valid_utf8(row.text, {.refuse_controls = true}), row.printable) << row.why;
  }
}

// The last case is built with an explicit length of 2, since a string_view made from a bare
// literal would stop at the NUL. It shows that zero and 0xFF are each encoded as two uppercase hex
// digits.
TEST(url_text, encodes_all_but_unreserved_and_kept_characters) {
  const struct {
    std::string_view text;
    std::string_view kept;
    std::string_view encoded;
  } cases[] = {
      {"az-AZ_09.~", "", "az-AZ_09.~"},
      {"a b+c&d=e/f", "", "a%20b%2Bc%26d%3De%2Ff"},
      {"u1/my face+\xc3\xbc.jpg", "/", "u1/my%20face%2B%C3%BC.jpg"},
      {std::string_view("\0\xff", 2), "", "%00%FF"},
  };
  for (const auto& [text, kept, encoded] : cases) {
    EXPECT_EQ(url::percent_encode(text, kept), encoded) << text;
  }
}

}  // namespace
}  // namespace fernholt::url_text_table
