#include "functions/export_layout.h"

#include <gtest/gtest.h>

#include <set>

#include "functions/account_tables.h"

namespace fernholt::functions {
namespace {

TEST(ExportLayout, NamesTheDownloadByTheUtcDay) {
  // 2026-03-01T23:30:00Z, already the 2nd in most of Asia.
  const auto late = std::chrono::system_clock::from_time_t(1'772'407'800);
  EXPECT_EQ(export_file_name(late), "fernholt-2026-03-01.zip");
  EXPECT_NE(export_readme(late).find("2026-03-01T23:30:00Z"), std::string::npos);
}

TEST(ExportLayout, EveryEntryHasItsOwnPlace) {
  std::set<std::string> names = {std::string(readme_entry), std::string(account_entry),
                                 std::string(objects_entry)};
  for (const account_table& table : account_tables()) {
    EXPECT_TRUE(names.insert(table_entry(table.name)).second) << table.name;
  }
  EXPECT_TRUE(names.insert(object_entry({"plant-images", "u1/s1/17.jpg"})).second);
  EXPECT_TRUE(names.count("tables/care_logs.json"));
  EXPECT_TRUE(names.count("files/plant-images/u1/s1/17.jpg"));
}

}  // namespace
}  // namespace fernholt::functions
