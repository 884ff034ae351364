#include "functions/arguments.h"

#include <gtest/gtest.h>

namespace fernholt::functions {
namespace {

struct body_case {
  const char* name;
  std::string_view text;
  unsigned status;  // 0: accepted
};

class Body : public testing::TestWithParam<body_case> {};

TEST_P(Body, IsAnObjectOrA400) {
  const auto read = read_body(GetParam().text);
  if (GetParam().status == 0) {
    ASSERT_TRUE(read);
    EXPECT_TRUE(read.value().is_object());
  } else {
    ASSERT_FALSE(read);
    EXPECT_EQ(read.failure().status, GetParam().status);
    EXPECT_TRUE(read.failure().body.at("error").is_string());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Body,
    testing::Values(body_case{"empty", "", 0}, body_case{"blanks", " \n\t", 0},
                    body_case{"object", R"({"password":"x"})", 0}, body_case{"array", "[1,2]", 400},
                    body_case{"string", R"("{}")", 400}, body_case{"null", "null", 400},
                    body_case{"truncated", R"({"a":)", 400}, body_case{"two_values", "{} {}", 400}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(RequiredText, NamesTheMissingFieldWhenAbsentEmptyOrNotText) {
  const nlohmann::json body = {{"token", "abc"}, {"empty", ""}, {"number", 5}, {"none", nullptr}};
  EXPECT_EQ(required_text(body, "token").value(), "abc");
  for (const char* field : {"empty", "number", "none", "absent"}) {
    const auto read = required_text(body, field);
    ASSERT_FALSE(read) << field;
    EXPECT_EQ(read.failure().status, 400u);
    EXPECT_EQ(read.failure().body.at("error"), std::string(field) + " is required");
  }
}

TEST(Uuid, OnlyTheCanonicalSpelling) {
  EXPECT_TRUE(is_uuid("0b7e7f0e-2b1a-4c1e-9f57-3c0f3a8e9d21"));
  EXPECT_TRUE(is_uuid("0B7E7F0E-2B1A-4C1E-9F57-3C0F3A8E9D21"));
  for (const char* text :
       {"", "0b7e7f0e2b1a4c1e9f573c0f3a8e9d21", "0b7e7f0e-2b1a-4c1e-9f57-3c0f3a8e9d2",
        "0b7e7f0e-2b1a-4c1e-9f57-3c0f3a8e9d2g", "{0b7e7f0e-2b1a-4c1e-9f57-3c0f3a8e9d2}",
        "0b7e7f0e-2b1a-4c1e-9f5-73c0f3a8e9d21"}) {
    EXPECT_FALSE(is_uuid(text)) << text;
  }
}

}  // namespace
}  // namespace fernholt::functions
