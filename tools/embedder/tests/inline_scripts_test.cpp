/*
 * Table-driven tests for inline_scripts, covering attributes, case, comments, unclosed tags and
 * name boundaries, plus a check that inline_script_hashes hashes the newline-normalised text.
 */
#include "inline_scripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fernholt::embedder {
namespace {

TEST(InlineScripts, FindsTheTextOfScriptsWithoutSrc) {
  const struct {
    std::string_view name;
    std::string_view html;
    std::vector<std::string_view> scripts;
  } cases[] = {
      {"none", "<html><body><p>hello</p></body></html>", {}},
      {"plain", "<script>a()</script>", {"a()"}},
      {"exact text kept", "<script>\n  a();\n</script>", {"\n  a();\n"}},
      {"empty", "<script></script>", {""}},
      {"attributes", "<script type=\"module\" nonce='x'>b()</script>", {"b()"}},
      {"uppercase tags", "<SCRIPT TYPE=module>c()</SCRIPT >", {"c()"}},
      {"mixed-case end tag", "<Script>d()</sCrIpT>", {"d()"}},
      {"src present", "<script src=\"/main.js\"></script>", {}},
      {"src uppercase, unquoted", "<script SRC=/a.js>ignored()</script>", {}},
      {"src without a value", "<script defer src>ignored()</script>", {}},
      {"src only inside another value", "<script data-x=\"src=/a.js\">e()</script>", {"e()"}},
      {"quoted > in a value", "<script data-x=\"a>b\">f()</script>", {"f()"}},
      {"multiple",
       "<script>one()</script><p>x</p><script src=/a.js></script><script>two()</script>",
       {"one()", "two()"}},
      {"no closing tag", "<script>lost()", {}},
      {"no closing tag after a closed one", "<script>kept()</script><script>lost()", {"kept()"}},
      {"start tag never closes", "<script type=\"module", {}},
      {"end tag needs its name to end",
       "<script>x = '</scripts>';</script>",
       {"x = '</scripts>';"}},
      {"not a script element", "<scripts>no()</scripts><noscript>no()</noscript>", {}},
      {"inside a comment", "<!-- <script>old()</script> --><script>new()</script>", {"new()"}},
      {"self-closing syntax still opens", "<script/>g()</script>", {"g()"}},
  };
  // The case name is streamed so that a failing row can be identified.
  for (const auto& [name, html, scripts] : cases) {
    EXPECT_EQ(inline_scripts(html), scripts) << name;
  }
}

TEST(InlineScriptHashes, HashesTheTextAsTheBrowserParsesIt) {
  // Digests from openssl of "x\ny\n"; the CRLF and lone-CR spellings parse to the same text.
  const std::string expected = "'sha256-CYNNSIAI9fHvWJotfO3FJCW+6d0jsiEuTB1nPFy7VOQ='";
  // CRLF and lone-CR input both normalise to "x\ny\n", so all three documents must give the one
  // expected hash.
  for (const std::string_view html :
       {"<script>x\ny\n</script>", "<script>x\r\ny\r\n</script>", "<script>x\ry\r</script>"}) {
    EXPECT_EQ(inline_script_hashes(html), std::vector{expected}) << html;
  }
  // A script with src is not inline, so no hash is produced for it.
  EXPECT_TRUE(inline_script_hashes("<script src=/a.js></script>").empty());
}

}  // namespace
}  // namespace fernholt::embedder
