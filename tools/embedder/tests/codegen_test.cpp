#include "codegen.h"

#include <gtest/gtest.h>

namespace fernholt::embedder {
namespace {

TEST(QuotedLiteral, SpellsEveryByteUnambiguously) {
  const struct {
    std::string_view bytes;
    std::string_view literal;
  } cases[] = {
      {"/index.html", R"("/index.html")"},
      {"", R"("")"},
      {R"(/a "b".txt)", R"("/a \"b\".txt")"},
      {R"(C:\dist)", R"("C:\\dist")"},
      {"/line\nbreak", R"("/line\012break")"},
      // An octal escape stops after three digits, so a digit that follows stays a digit.
      {"/tab\t9", R"("/tab\0119")"},
      {"/gr\xc3\xbcn.html", R"("/gr\303\274n.html")"},
      {"/why?.txt", R"("/why?.txt")"},
  };
  for (const auto& [bytes, literal] : cases) {
    EXPECT_EQ(quoted_literal(bytes), literal);
  }
}

}  // namespace
}  // namespace fernholt::embedder
