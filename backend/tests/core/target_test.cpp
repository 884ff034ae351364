#include "http/target.h"

#include <gtest/gtest.h>

namespace fernholt::http {
namespace {

using query_pairs = std::vector<std::pair<std::string, std::string>>;

TEST(target, splits_and_decodes) {
  struct target_case {
    std::string target;
    std::string path;
    query_pairs query;
    std::string raw_query;
  };
  for (const target_case& each :
       std::vector<target_case>{{"/", "/", {}, ""},
                                {"/rest/v1/care_logs", "/rest/v1/care_logs", {}, ""},
                                {"/rest/v1/care_logs?select=*,specimen:specimens_v4(id)&id=eq.5",
                                 "/rest/v1/care_logs",
                                 {{"select", "*,specimen:specimens_v4(id)"}, {"id", "eq.5"}},
                                 "select=*,specimen:specimens_v4(id)&id=eq.5"},
                                {"/a%20b?name=a+b%2Bc&flag&&empty=",
                                 "/a b",
                                 {{"name", "a+b+c"}, {"flag", ""}, {"empty", ""}},
                                 "name=a+b%2Bc&flag&&empty="},
                                {"/x?or=(a.eq.1,b.in.(2,3))&x%3Dy=1%3D1",
                                 "/x",
                                 {{"or", "(a.eq.1,b.in.(2,3))"}, {"x=y", "1=1"}},
                                 "or=(a.eq.1,b.in.(2,3))&x%3Dy=1%3D1"},
                                {"/bad%zzescape", "/bad%zzescape", {}, ""}}) {
    const result<target_parts> parts = parse_target(each.target);
    ASSERT_TRUE(parts) << each.target;
    EXPECT_EQ(parts.value().path, each.path) << each.target;
    EXPECT_EQ(parts.value().query, each.query) << each.target;
    EXPECT_EQ(parts.value().raw_query, each.raw_query) << each.target;
  }
}

TEST(target, refuses_other_forms_and_nul_bytes) {
  for (const char* bad : {"*", "http://example.org/", "", "/a%00b"}) {
    EXPECT_FALSE(parse_target(bad).ok()) << bad;
  }
}

}  // namespace
}  // namespace fernholt::http
