#include "serving/request_path.h"

#include <gtest/gtest.h>

namespace fernholt::serving {
namespace {

TEST(TableKey, SpellsRequestsAsTableKeys) {
  const struct {
    std::string_view request;
    std::string_view key;
  } cases[] = {
      {"", "/index.html"},     {"/", "/index.html"},
      {"/about", "/about"},    {"/about/", "/about"},
      {"/about//", "/about/"},  // only one slash is dropped
      {"about", "/about"},     {"/my%20file.txt", "/my file.txt"},
      {"%2Fabout", "/about"},  {"/blog%2F", "/blog/"},  // the slash is dropped before decoding
  };
  for (const auto& [request, key] : cases) {
    EXPECT_EQ(table_key(request), key) << request;
  }
}

}  // namespace
}  // namespace fernholt::serving
