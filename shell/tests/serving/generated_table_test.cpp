// The table that fernholt_embed_web generates from fixture_dist, compiled and linked the way
// the shell links the page's build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "serving/brotli_decode.h"
#include "serving/embedded_files.h"
#include "serving/serve.h"

namespace fernholt::serving {
namespace {

// The analytics origins are empty, so every sha256 source in a served policy comes from a script
// or inline hash.
const policy_origins origins{
    .backend_canonical = "http://127.0.0.1:54321",
    .backend_public = "http://127.0.0.1:54321",
    .weather_forecast = "https://api.open-meteo.com",
    .weather_geocoding = "https://geocoding-api.open-meteo.com",
    .analytics_tag = "",
    .analytics_collector = "",
};

// Table paths start with "/", which substr drops so the path joins under FIXTURE_DIST_DIR. The
// whole file is read in binary, so comparisons are byte for byte.
std::string read_fixture(std::string_view path) {
  const auto file = std::filesystem::path(FIXTURE_DIST_DIR) / path.substr(1);
  std::string content(std::filesystem::file_size(file), '\0');
  std::ifstream(file, std::ios::binary).read(content.data(), std::ssize(content));
  return content;
}

// Overlapping matches are counted, because each search resumes one character past the last hit;
// count("aaa", "aa") is 2.
std::size_t count(std::string_view text, std::string_view part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

TEST(GeneratedTable, HoldsEveryFileSortedWithATwinPerScript) {
  std::vector<std::string_view> paths;
  for (const embedded_file& file : embedded_files().files) {
    paths.push_back(file.path);
  }
  // Paths sort bytewise, so each .br twin follows its script, and the name with a space keeps its
  // raw UTF-8 bytes.
  EXPECT_EQ(paths, (std::vector<std::string_view>{
                       "/about.html",
                       "/assets/chunk.js",
                       "/assets/chunk.js.br",
                       "/assets/logo.png",
                       "/assets/main.js",
                       "/assets/main.js.br",
                       "/assets/style.css",
                       "/blog/index.html",
                       "/help/inline.html",
                       "/index.html",
                       "/notes/gr\xc3\xbcn blatt.txt",
                       "/theme-boot.js",
                       "/theme-boot.js.br",
                   }));
}

TEST(GeneratedTable, RestoresEveryFileExactly) {
  for (const embedded_file& file : embedded_files().files) {
    // Twins are skipped because they share their script's bytes, which the next test checks.
    if (file.precompressed_twin) {
      continue;
    }
    const auto content = brotli_decompress(file.bytes);
    ASSERT_TRUE(content) << file.path << ": " << content.error_message();
    EXPECT_EQ(content.value(), read_fixture(file.path)) << file.path;
  }
}

TEST(GeneratedTable, TwinsShareTheBytesOfTheirScripts) {
  const embedded_table& table = embedded_files();
  for (const embedded_file& file : table.files) {
    EXPECT_EQ(file.precompressed_twin, file.path.ends_with(".br")) << file.path;
    if (!file.precompressed_twin) {
      continue;
    }
    // Dropping the three characters of ".br" gives the script path. Equal data pointers show that
    // the twin shares the script's storage rather than holding a copy.
    const embedded_file* script = table.find(file.path.substr(0, file.path.size() - 3));
    ASSERT_NE(script, nullptr) << file.path;
    EXPECT_EQ(file.bytes.data(), script->bytes.data()) << file.path;
    EXPECT_EQ(file.bytes.size(), script->bytes.size()) << file.path;
  }
}

// Expected digests from openssl dgst -sha256 -binary | base64 over the fixture files.
TEST(GeneratedTable, HashesEveryScriptInPathOrder) {
  // There is one hash per script file, in the order the script paths sort.
  const std::span<const std::string_view> hashes = embedded_files().script_hashes;
  EXPECT_EQ(std::vector(hashes.begin(), hashes.end()),
            (std::vector<std::string_view>{
                "'sha256-tA3t3mCCi/YdH62/w7t+ouBCHpUR0i8bX7RK5boH27M='",  // assets/chunk.js
                "'sha256-xg7pDAK9nBpC56Btck38R5TTkm46gHeR0VYVq+PXLok='",  // assets/main.js
                "'sha256-YrtH43Gl4n9D1m/EG9/PygjXseHzYQfYrTF5Zy1QL+s='",  // theme-boot.js
            }));
}

TEST(GeneratedTable, HashesTheInlineScriptsOfEachDocument) {
  for (const embedded_file& file : embedded_files().files) {
    const std::vector<std::string_view> hashes(file.inline_script_hashes.begin(),
                                               file.inline_script_hashes.end());
    // Only this document has inline scripts, and its two hashes must appear in this order.
    if (file.path == "/help/inline.html") {
      EXPECT_EQ(hashes, (std::vector<std::string_view>{
                            "'sha256-uIGARn/HWyAK9DOP5u6S8RHjyAof/zUN2R4ycFkekdc='",
                            "'sha256-0++XsQgqmS2HTDcdAx3agW/hXf3G8wfDHCbTTYJxJ9Y='",
                        }));
    } else {
      EXPECT_TRUE(hashes.empty()) << file.path;
    }
  }
}

TEST(GeneratedTable, ServesDocumentsWithEveryScriptHashInThePolicy) {
  const embedded_table& table = embedded_files();
  // Counting paths that end in ".js" leaves out the ".br" twins, so this is the number of scripts,
  // and each script needs a hash in the table.
  const auto scripts = static_cast<std::size_t>(
      std::count_if(table.files.begin(), table.files.end(),
                    [](const embedded_file& file) { return file.path.ends_with(".js"); }));
  ASSERT_EQ(table.script_hashes.size(), scripts);

  const struct {
    std::string_view request;
    std::string_view file;
    std::size_t hashes;
  } cases[] = {
      {"/sanctuary", "/index.html", scripts},
      {"/about", "/about.html", scripts},
      {"/blog", "/blog/index.html", scripts},
      {"/help/inline", "/help/inline.html", scripts + 2},
  };
  // Extensionless requests resolve to documents; /sanctuary, which names no file, gets
  // /index.html. Every served policy names each script hash, and the document with inline scripts
  // adds its two.
  for (const auto& [request, file, hashes] : cases) {
    const auto answer = serve(table, request, origins);
    ASSERT_TRUE(answer) << request;
    EXPECT_EQ(answer.value().body, read_fixture(file)) << request;
    ASSERT_TRUE(answer.value().content_security_policy) << request;
    EXPECT_EQ(count(*answer.value().content_security_policy, "'sha256-"), hashes) << request;
  }
}

}  // namespace
}  // namespace fernholt::serving
