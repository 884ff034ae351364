#include "app/data_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_folder.h"

namespace fernholt::app {
namespace {

using testing_support::temp_folder;

mode_t mode_of(const std::filesystem::path& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(data_dir, is_created_private_with_a_secrets_folder) {
  const temp_folder parent;
  const std::string data = (parent.path() / "a" / "b").string();
  ASSERT_TRUE(prepare_data_dir(data, false));
  EXPECT_EQ(mode_of(data), 0700U);
  EXPECT_EQ(mode_of(data + "/secrets"), 0700U);
  ASSERT_TRUE(prepare_data_dir(data, false)) << "a second start reuses it";
}

TEST(data_dir, refuses_a_file_in_its_place) {
  const temp_folder parent;
  parent.write("data", "not a folder");
  const result<nothing> prepared = prepare_data_dir((parent.path() / "data").string(), false);
  ASSERT_FALSE(prepared);
  EXPECT_NE(prepared.error_message().find("is not a folder"), std::string::npos);
}

TEST(data_dir_lock, keeps_a_second_holder_out_until_released) {
  const temp_folder data;
  {
    const result<data_dir_lock> first = data_dir_lock::take(data.path().string());
    ASSERT_TRUE(first) << first.error_message();
    const result<data_dir_lock> second = data_dir_lock::take(data.path().string());
    ASSERT_FALSE(second);
    EXPECT_NE(second.error_message().find("another fernholt-backend (process " +
                                          std::to_string(getpid()) + ")"),
              std::string::npos)
        << second.error_message();
  }
  EXPECT_TRUE(data_dir_lock::take(data.path().string()));
}

}  // namespace
}  // namespace fernholt::app
