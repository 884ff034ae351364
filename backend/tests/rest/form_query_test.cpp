/*
 * Checks that form_query splits a raw query string into ordered name/value pairs: a plus becomes a
 * blank, valid percent escapes become bytes, and malformed escapes, empty names and repeated names
 * are kept as they stand.
 */
#include "rest/form_query.h"

#include <gtest/gtest.h>

namespace fernholt::rest {
namespace {

TEST(form_query, decodes_plus_as_a_blank_and_percent_escapes_as_bytes) {
  const std::vector<std::pair<std::string_view, query_pairs>> cases = {
      {"", {}},
      {"select=id", {{"select", "id"}}},
      {"display_name=eq.Snake+plant", {{"display_name", "eq.Snake plant"}}},
      {"a=in.(%22x%2Cy%22%2Cz)&a=neq.1%2B1", {{"a", "in.(\"x,y\",z)"}, {"a", "neq.1+1"}}},
      {"flag&=x&&b=", {{"flag", ""}, {"", "x"}, {"b", ""}}},
      {"v=100%&w=%zz&n=%00", {{"v", "100%"}, {"w", "%zz"}, {"n", std::string(1, '\0')}}},
  };
  for (const auto& [raw, pairs] : cases) EXPECT_EQ(form_query(raw), pairs) << raw;
}

}  // namespace
}  // namespace fernholt::rest
