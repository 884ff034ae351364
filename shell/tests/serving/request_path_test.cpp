#include "serving/request_path.h"

#include <gtest/gtest.h>

namespace fernholt::serving {
namespace {

TEST(PercentDecode, DecodesEscapesAndKeepsMalformedOnes) {
  using namespace std::string_literals;
  const struct {
    std::string_view encoded;
    std::string decoded;
  } cases[] = {
      {"/plain", "/plain"}, {"/a%20b", "/a b"}, {"%4a%4A", "JJ"}, {"/caf%C3%A9", "/caf\xc3\xa9"},
      {"a%2Fb", "a/b"},     {"%00", "\0"s},     {"%", "%"},       {"%4", "%4"},
      {"/end%", "/end%"},   {"%zz", "%zz"},     {"%4g", "%4g"},   {"%%41", "%A"},
      {"%2541", "%41"},  // decoded once only
  };
  for (const auto& [encoded, decoded] : cases) {
    EXPECT_EQ(percent_decode(encoded), decoded) << encoded;
  }
}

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
