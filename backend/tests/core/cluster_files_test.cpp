#include "db/cluster_files.h"

#include <gtest/gtest.h>

namespace fernholt::db {
namespace {

TEST(socket_path, fits_up_to_107_bytes) {
  const std::string suffix = "/.s.PGSQL.5432";
  const std::string longest(107 - suffix.size(), 'd');
  EXPECT_EQ(socket_file(longest).size(), 107U);
  EXPECT_TRUE(check_socket_path(longest));
  const result<nothing> too_long = check_socket_path(longest + "d");
  ASSERT_FALSE(too_long);
  EXPECT_NE(too_long.error_message().find("108 bytes"), std::string::npos);
  EXPECT_NE(too_long.error_message().find("--data-dir"), std::string::npos);
}

TEST(managed_settings, listen_only_on_a_private_socket) {
  const std::string text = managed_settings("/tmp/fh/postgres");
  EXPECT_NE(text.find("listen_addresses = ''\n"), std::string::npos);
  EXPECT_NE(text.find("unix_socket_directories = '\"/tmp/fh/postgres\"'\n"), std::string::npos);
  EXPECT_NE(text.find("unix_socket_permissions = 0700\n"), std::string::npos);
}

TEST(managed_settings, quote_awkward_folder_names) {
  // A comma or blank would split PostgreSQL's list; a quote or backslash would end the value.
  const std::string text = managed_settings("/home/a b,c/it's\\\"x");
  EXPECT_NE(text.find("unix_socket_directories = '\"/home/a b,c/it''s\\\\\"\"x\"'\n"),
            std::string::npos)
      << text;
}

TEST(postmaster_pid, reads_the_first_line) {
  struct pid_case {
    std::string text;
    std::optional<long> pid;
  };
  for (const pid_case& each :
       std::vector<pid_case>{{"4242\n/var/lib/postgres\n1700000000\n5432\n", 4242},
                             {"17", 17},
                             {"", std::nullopt},
                             {"\n", std::nullopt},
                             {"-5\n", std::nullopt},
                             {"0\n", std::nullopt},
                             {"12ab\n", std::nullopt}}) {
    EXPECT_EQ(postmaster_pid(each.text), each.pid) << each.text;
  }
}

TEST(socket_conninfo, quotes_the_folder) {
  EXPECT_EQ(socket_conninfo("/tmp/fh/postgres"),
            "host='/tmp/fh/postgres' port=5432 user=postgres dbname=postgres");
  EXPECT_EQ(socket_conninfo("/tmp/it's"),
            "host='/tmp/it\\'s' port=5432 user=postgres dbname=postgres");
}

}  // namespace
}  // namespace fernholt::db
