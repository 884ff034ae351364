/*
 * Runs embed on a four-file build written into a fresh temporary folder for each test. The tests
 * check the summary's counts, that the output is the same from run to run, that only changed
 * outputs are rewritten, and that collisions and a missing build are refused with the offending
 * path named in the message.
 */
#include "embed.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "dist_files.h"

namespace fernholt::embedder {
namespace {

namespace fs = std::filesystem;

// Creates a uniquely named folder under the system temp directory and removes it with everything
// inside when destroyed. Copying is deleted so the folder is removed only once.
class temporary_folder {
 public:
  temporary_folder() {
    std::string pattern = (fs::temp_directory_path() / "fernholt-embed-XXXXXX").string();
    // mkdtemp replaces the trailing X's in the buffer in place and creates the folder, which is
    // why pattern must be a writable string.
    path_ = mkdtemp(pattern.data());
  }
  temporary_folder(const temporary_folder&) = delete;
  temporary_folder& operator=(const temporary_folder&) = delete;
  ~temporary_folder() { fs::remove_all(path_); }

  [[nodiscard]] const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void write(const fs::path& file, std::string_view content) {
  fs::create_directories(file.parent_path());
  // Binary mode writes the bytes exactly as given, zero bytes included.
  std::ofstream(file, std::ios::binary) << content;
}

std::string read(const fs::path& file) { return read_file(file).value(); }

class EmbedTest : public testing::Test {
 protected:
  void SetUp() override {
    write(dist() / "index.html", "<html><script>boot()</script></html>");
    write(dist() / "assets/main.js", "console.log('main');");
    write(dist() / "assets/chunk.js", "export const x = 1;");
    // The explicit length of 8 keeps the embedded zero bytes, which a C-string constructor would
    // cut off.
    write(dist() / "fonts/inter.woff2", std::string("wOF2\0\0\1\0", 8));
  }

  [[nodiscard]] fs::path dist() const { return folder_.path() / "dist"; }
  [[nodiscard]] fs::path out() const { return folder_.path() / "out"; }

  temporary_folder folder_;
};

constexpr std::string_view outputs[] = {"embedded_files.bin", "embedded_files.S",
                                        "embedded_files.cpp"};

TEST_F(EmbedTest, SummarisesFilesEntriesAndBytes) {
  const auto summary = embed(dist(), out());
  ASSERT_TRUE(summary) << summary.error_message();
  EXPECT_EQ(summary.value().files, 4U);
  EXPECT_EQ(summary.value().entries, 6U);  // two scripts, each with its twin
  // Each term is one file's length: index.html is 36, main.js 20, chunk.js 19 and the font 8,
  // which totals 83, the number the describe text below expects.
  EXPECT_EQ(summary.value().raw_bytes, 36U + 20U + 19U + 8U);
  // compressed_bytes must equal the size of the blob actually written.
  EXPECT_EQ(summary.value().compressed_bytes, fs::file_size(out() / "embedded_files.bin"));
  EXPECT_EQ(describe(summary.value()),
            "fernholt-embed: 4 files (6 table entries with the .br twins), 83 raw bytes, " +
                std::to_string(summary.value().compressed_bytes) + " compressed bytes");
}

TEST_F(EmbedTest, SameBuildGivesTheSameOutput) {
  // Two separate output folders, so the second run cannot simply find the first run's files
  // unchanged.
  ASSERT_TRUE(embed(dist(), out() / "first"));
  ASSERT_TRUE(embed(dist(), out() / "second"));
  // The assembly names its own folder's blob; everything else must match byte for byte.
  for (const std::string_view name : {"embedded_files.bin", "embedded_files.cpp"}) {
    EXPECT_EQ(read(out() / "first" / name), read(out() / "second" / name)) << name;
  }
}

TEST_F(EmbedTest, RewritesOnlyTheOutputsThatChanged) {
  ASSERT_TRUE(embed(dist(), out()));
  // Back-dating by a day makes any rewrite show up as a newer time, even on filesystems with
  // coarse timestamps.
  const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (const std::string_view name : outputs) {
    fs::last_write_time(out() / name, long_ago);
  }

  // An identical build must leave all three outputs untouched.
  ASSERT_TRUE(embed(dist(), out()));
  for (const std::string_view name : outputs) {
    EXPECT_EQ(fs::last_write_time(out() / name), long_ago) << name << " was rewritten";
  }

  write(dist() / "assets/main.js", "console.log('changed');");
  ASSERT_TRUE(embed(dist(), out()));
  EXPECT_NE(fs::last_write_time(out() / "embedded_files.bin"), long_ago);
  EXPECT_NE(fs::last_write_time(out() / "embedded_files.cpp"), long_ago);
  // Changing one script's content changes the blob and the table, but the assembly file stays
  // byte-identical and is therefore not rewritten.
  EXPECT_EQ(fs::last_write_time(out() / "embedded_files.S"), long_ago);
}

TEST_F(EmbedTest, RefusesAFileThatCollidesWithATwin) {
  // A real file with the name of main.js's generated twin would give two table entries the same
  // path, so embed must fail and name the path.
  write(dist() / "assets/main.js.br", "already compressed");
  const auto summary = embed(dist(), out());
  ASSERT_FALSE(summary);
  EXPECT_NE(summary.error_message().find("/assets/main.js.br"), std::string::npos);
}

TEST_F(EmbedTest, RefusesAMissingBuild) {
  const auto summary = embed(folder_.path() / "absent", out());
  ASSERT_FALSE(summary);
  EXPECT_NE(summary.error_message().find("absent"), std::string::npos);
}

}  // namespace
}  // namespace fernholt::embedder
