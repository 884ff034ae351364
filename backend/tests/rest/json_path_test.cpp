/*
 * Checks that split_json_path separates a column from its "->" and "->>" key steps, and refuses a
 * trailing arrow.
 */
#include "rest/json_path.h"

#include <gtest/gtest.h>

namespace fernholt::rest {
namespace {

TEST(json_path, splits_a_column_from_its_keys) {
  auto made = split_json_path("data->a->>b");
  ASSERT_TRUE(made.ok());
  EXPECT_EQ(made.value().column, "data");
  ASSERT_EQ(made.value().path.size(), 2u);
  EXPECT_EQ(made.value().path[0].key, "a");
  EXPECT_FALSE(made.value().path[0].as_text);
  EXPECT_EQ(made.value().path[1].key, "b");
  EXPECT_TRUE(made.value().path[1].as_text);
  EXPECT_TRUE(split_json_path("plain").value().path.empty());
  EXPECT_FALSE(split_json_path("data->").ok());
  EXPECT_FALSE(split_json_path("data->>").ok());
}

// An index is an optional minus followed by digits; a lone "-", an empty string, "1a" and "1.5"
// are keys.
TEST(json_path, tells_indexes_from_keys) {
  for (const char* index : {"0", "12", "-1"}) EXPECT_TRUE(is_index(index)) << index;
  for (const char* key : {"a", "1a", "-", "", "1.5"}) EXPECT_FALSE(is_index(key)) << key;
}

}  // namespace
}  // namespace fernholt::rest
