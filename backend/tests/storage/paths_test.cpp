/*
 * Table tests for the storage path rules. check_object_path accepts or refuses object keys,
 * check_bucket_id limits bucket names, folder_prefix normalises a listing folder, and
 * prefix_upper_bound gives the end of a byte-ordered range holding exactly one folder's objects.
 */
#include "storage/paths.h"

#include <gtest/gtest.h>

#include <string>

namespace fernholt::storage {
namespace {

struct path_case {
  const char* label;
  std::string path;
  bool accepted;
};

// A parametrised suite, so each path row is reported as its own test named by its label.
class object_paths : public testing::TestWithParam<path_case> {};

// Every refusal is a 400 with the code InvalidKey.
TEST_P(object_paths, are_accepted_only_when_safe) {
  const auto checked = check_object_path(GetParam().path);
  EXPECT_EQ(checked.ok(), GetParam().accepted);
  if (!checked) {
    EXPECT_EQ(checked.failure().status, 400U);
    EXPECT_EQ(checked.failure().code, "InvalidKey");
  }
}

// Accepted keys are relative with non-empty segments and may hold dots inside names, spaces and
// valid UTF-8. Refused keys include a leading slash, "." or ".." segments, empty segments
// including a trailing slash, control characters down to C1, invalid, truncated, overlong or
// surrogate UTF-8, and anything over 1024 bytes.
INSTANTIATE_TEST_SUITE_P(
    table, object_paths,
    testing::Values(
        path_case{"photo", "4d6f3a52/specimen/1700000000000.jpg", true},
        path_case{"thumbnail", "4d6f3a52/specimen/1700000000000_thumb.jpg", true},
        path_case{"top_level_name", "avatar.jpg", true},
        path_case{"spaces_and_unicode", "u/Mon­stera ümlaut 🌿.webp", true},
        path_case{"dots_inside_names", "u/a..b/.hidden/c...", true}, path_case{"empty", "", false},
        path_case{"absolute", "/etc/passwd", false}, path_case{"parent", "u/../v/x.jpg", false},
        path_case{"parent_at_start", "../x.jpg", false}, path_case{"parent_at_end", "u/..", false},
        path_case{"current", "u/./x.jpg", false}, path_case{"empty_segment", "u//x.jpg", false},
        path_case{"trailing_slash", "u/x/", false},
        path_case{"nul", std::string("u/x\0.jpg", 8), false},
        path_case{"newline", "u/x\n.jpg", false}, path_case{"tab", "u/\tx.jpg", false},
        path_case{"delete", "u/x\x7f.jpg", false},
        path_case{"c1_control", "u/x\xc2\x85.jpg", false},
        path_case{"invalid_utf8", "u/x\xff.jpg", false},
        path_case{"truncated_utf8", "u/x\xe2\x82", false},
        path_case{"overlong_utf8_slash", "u\xc0\xaf..\xc0\xafx", false},
        path_case{"surrogate", "u/\xed\xa0\x80", false},
        path_case{"longest", std::string(1024, 'a'), true},
        path_case{"too_long", std::string(1025, 'a'), false}),
    [](const testing::TestParamInfo<path_case>& named) { return std::string(named.param.label); });

// Lowercase letters, digits, '-' and '_' are allowed, but a name may not start with '-' or '_',
// and uppercase, '/', dots and spaces are refused. A 64-character name is too long.
TEST(bucket_ids, keep_to_a_plain_alphabet) {
  for (const char* good : {"plant-images", "avatars", "field-guide", "a", "b_2"}) {
    EXPECT_TRUE(check_bucket_id(good).ok()) << good;
  }
  for (const char* bad : {"", "Plant", "-x", "_x", "a/b", "..", ".incoming", "a b"}) {
    EXPECT_FALSE(check_bucket_id(bad).ok()) << bad;
  }
  EXPECT_FALSE(check_bucket_id(std::string(64, 'a')).ok());
}

TEST(folders, are_listed_with_a_final_slash) {
  // An empty folder stays empty, which means the whole bucket, and a missing final slash is added
  // once; a ".." segment, a leading slash and a doubled slash are refused.
  EXPECT_EQ(folder_prefix("").value(), "");
  EXPECT_EQ(folder_prefix("u/s").value(), "u/s/");
  EXPECT_EQ(folder_prefix("u/s/").value(), "u/s/");
  EXPECT_FALSE(folder_prefix("u/../v").ok());
  EXPECT_FALSE(folder_prefix("/u").ok());
  EXPECT_FALSE(folder_prefix("u//").ok());
}

// Every name under "u/s/", even one with high UTF-8 bytes or a further slash, lies in [prefix,
// bound). "u/s", "u/s.x", a neighbouring folder and "u/s0" fall outside; since '0' follows '/' in
// byte order, "u/s0" probes the edge just above the folder.
TEST(folders, bound_exactly_their_own_objects_in_byte_order) {
  const std::string prefix = "u/s/";
  const std::string bound = prefix_upper_bound(prefix);
  for (const std::string inside : {"u/s/a", "u/s/~", "u/s/\xf4\x8f\xbf\xbf", "u/s//"}) {
    EXPECT_TRUE(inside >= prefix && inside < bound) << inside;
  }
  for (const std::string outside : {"u/s", "u/s.x", "u/s0", "u/t/a", "u/r/z"}) {
    EXPECT_FALSE(outside >= prefix && outside < bound) << outside;
  }
}

}  // namespace
}  // namespace fernholt::storage
