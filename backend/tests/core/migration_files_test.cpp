/*
 * Exercises reading migration scripts from a folder and planning which of them still have to run.
 * read_migrations is expected to keep only regular files ending in ".sql", sorted by name, each
 * carrying its text and a SHA-256 hex checksum. pending_migrations compares those files with
 * recorded name and checksum pairs, either returning the files still to apply or refusing.
 * line_of_position maps a character position in a script to its line number.
 */
#include "db/migration_files.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace fernholt::db {
namespace {

using testing_support::temp_folder;

// Reduces migrations to their names so that a whole list can be compared in one assertion.
std::vector<std::string> names(const std::vector<migration>& files) {
  std::vector<std::string> listed;
  for (const migration& file : files) {
    listed.push_back(file.name);
  }
  return listed;
}

TEST(migration_files, reads_sql_files_in_name_order) {
  const temp_folder folder;
  folder.write("0010_later.sql", "select 10;");
  folder.write("0002_second.sql", "select 2;");
  folder.write("0001_first.sql", "select 1;");
  folder.write("README.md", "not a migration");
  // "0003_folder.sql" becomes a directory whose name ends in ".sql", so the reader must check the
  // file type and not only the suffix.
  folder.write("0003_folder.sql/inner.sql", "a folder is not a migration");
  const result<std::vector<migration>> read = read_migrations(folder.path().string());
  ASSERT_TRUE(read) << read.error_message();
  // Name order is plain string order, so "0010" sorts after "0002" only because the numbers are
  // zero-padded to the same width.
  EXPECT_EQ(names(read.value()),
            (std::vector<std::string>{"0001_first.sql", "0002_second.sql", "0010_later.sql"}));
  EXPECT_EQ(read.value().front().sql, "select 1;");
  EXPECT_EQ(read.value().front().checksum, sha256_hex("select 1;"));
}

TEST(migration_files, reports_a_missing_folder) {
  const result<std::vector<migration>> read = read_migrations("/nonexistent/migrations");
  ASSERT_FALSE(read);
  EXPECT_NE(read.error_message().find("/nonexistent/migrations"), std::string::npos);
}

TEST(migration_files, checksum_is_sha256) {
  // Fixed known digests pin the checksum to lowercase hex SHA-256.
  EXPECT_EQ(sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// Builds a migration whose checksum matches its text, as the reader would produce it.
migration file(std::string name, std::string sql) {
  std::string checksum = sha256_hex(sql);
  return {std::move(name), std::move(sql), std::move(checksum)};
}

TEST(pending_migrations, skips_recorded_ones_and_keeps_order) {
  struct plan_case {
    std::string what;
    std::vector<recorded_migration> recorded;
    std::vector<std::string> pending;
  };
  const std::vector<migration> available{file("0001_a.sql", "a"), file("0002_b.sql", "b"),
                                         file("0003_c.sql", "c")};
  // Records may come in any order and may name files that no longer exist. The pending list still
  // follows the order of the available files and holds every file without a record, even one that
  // sits before a later recorded file. A record with no matching file is ignored, whatever its
  // checksum.
  for (const plan_case& each : std::vector<plan_case>{
           {"fresh database", {}, {"0001_a.sql", "0002_b.sql", "0003_c.sql"}},
           {"first applied", {{"0001_a.sql", sha256_hex("a")}}, {"0002_b.sql", "0003_c.sql"}},
           {"all applied",
            {{"0003_c.sql", sha256_hex("c")},
             {"0001_a.sql", sha256_hex("a")},
             {"0002_b.sql", sha256_hex("b")}},
            {}},
           {"a gap is filled",
            {{"0001_a.sql", sha256_hex("a")}, {"0003_c.sql", sha256_hex("c")}},
            {"0002_b.sql"}},
           {"a record without its file is left alone",
            {{"0000_gone.sql", "x"}},
            {"0001_a.sql", "0002_b.sql", "0003_c.sql"}}}) {
    const result<std::vector<migration>> pending = pending_migrations(available, each.recorded);
    ASSERT_TRUE(pending) << each.what;
    EXPECT_EQ(names(pending.value()), each.pending) << each.what;
  }
}

// Editing an applied file changes its checksum, so the whole plan fails instead of returning the
// remaining files.
TEST(pending_migrations, refuses_an_applied_file_that_changed) {
  const result<std::vector<migration>> pending =
      pending_migrations({file("0001_a.sql", "a"), file("0002_b.sql", "b edited")},
                         {{"0001_a.sql", sha256_hex("a")}, {"0002_b.sql", sha256_hex("b")}});
  ASSERT_FALSE(pending);
  EXPECT_NE(pending.error_message().find("0002_b.sql changed after it was applied"),
            std::string::npos);
}

TEST(line_of_position, counts_characters_not_bytes) {
  const std::string script = "select 1;\n-- é comment\nselect nonsense;\n";
  EXPECT_EQ(line_of_position(script, 1), 1U);
  EXPECT_EQ(line_of_position(script, 10), 1U);
  EXPECT_EQ(line_of_position(script, 11), 2U);
  // "select nonsense" starts after 10 + 13 characters, although "é" takes two bytes.
  EXPECT_EQ(line_of_position(script, 24), 3U);
  EXPECT_EQ(line_of_position(script, 23), 2U);
}

}  // namespace
}  // namespace fernholt::db
