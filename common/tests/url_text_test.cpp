#include "auth/url_text.h"

#include <gtest/gtest.h>

#include "functions/storage_address.h"
#include "http/target.h"
#include "rest/form_query.h"
#include "serving/request_path.h"
#include "storage/paths.h"
#include "url_text_table.h"

namespace fernholt::url_text_table {
namespace {

std::optional<std::string> value_of(const std::optional<pairs>& read) {
  if (!read) return std::nullopt;
  return read->empty() ? std::string("(no pair)") : read->front().second;
}

std::optional<pairs> target_query(std::string_view raw) {
  const auto parts = http::parse_target("/?" + std::string(raw));
  if (!parts) return std::nullopt;
  return parts.value().query;
}

std::optional<std::string> address_path(std::string_view text) {
  const auto object = functions::object_of_address("http://x/avatars/" + std::string(text));
  if (!object) return std::nullopt;
  return object->path;
}

TEST(url_text, decodes_each_reading_as_pinned) {
  for (const decode_row& row : decode_rows) {
    const std::string query = "x=" + row.input;
    EXPECT_EQ(serving::percent_decode(row.input), row.lenient) << row.why;
    EXPECT_EQ(value_of(target_query(query)), row.lenient) << row.why;
    EXPECT_EQ(value_of(rest::form_query(query)), row.lenient_form) << row.why;
    EXPECT_EQ(value_of(auth::parse_form(query)), row.strict_form) << row.why;
    EXPECT_EQ(address_path(row.input), row.strict) << row.why;
  }
}

TEST(url_text, splits_each_reading_as_pinned) {
  for (const split_row& row : split_rows) {
    EXPECT_EQ(target_query(row.raw), row.lenient) << row.why;
    EXPECT_EQ(rest::form_query(row.raw), row.lenient_form) << row.why;
    EXPECT_EQ(auth::parse_form(row.raw), row.strict_form) << row.why;
  }
}

TEST(url_text, validates_utf8_as_pinned) {
  for (const utf8_row& row : utf8_rows) {
    EXPECT_EQ(auth::is_valid_utf8(row.text), row.utf8) << row.why;
    EXPECT_EQ(storage::check_object_path("x" + row.text).ok(), row.printable) << row.why;
  }
}

}  // namespace
}  // namespace fernholt::url_text_table
