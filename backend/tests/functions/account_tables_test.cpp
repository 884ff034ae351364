#include "functions/account_tables.h"

#include <gtest/gtest.h>

#include <map>

namespace fernholt::functions {
namespace {

std::map<std::string_view, std::size_t> positions() {
  std::map<std::string_view, std::size_t> at;
  for (std::size_t i = 0; i < account_tables().size(); ++i) at[account_tables()[i].name] = i;
  return at;
}

TEST(AccountTables, ParentsComeBeforeTheRowsThatNeedThem) {
  const auto at = positions();
  ASSERT_EQ(at.size(), account_tables().size()) << "a table is listed twice";
  for (const auto& [parent, child] : std::vector<std::pair<std::string_view, std::string_view>>{
           {"specimens_v4", "care_logs"},
           {"specimens_v4", "care_snoozes"},
           {"specimens_v4", "plant_images"},
           {"specimens_v4", "specimen_growth_snapshots"},
           {"specimens_v4", "notifications"},
           {"specimens_v4", "sensors"},
           {"user_locations", "sensors"},
           {"sensors", "sensor_readings"}}) {
    EXPECT_LT(at.at(parent), at.at(child)) << parent << " before " << child;
  }
}

TEST(AccountTables, EveryStatementIsBoundToTheAccount) {
  for (const account_table& table : account_tables()) {
    for (const std::string& sql : {rows_document_sql(table), delete_rows_sql(table)}) {
      EXPECT_NE(sql.find("public." + std::string(table.name) + " t WHERE "), std::string::npos)
          << sql;
      EXPECT_NE(sql.find("$1::uuid"), std::string::npos) << sql;
    }
  }
  EXPECT_EQ(positions().count("species"), 0u) << "catalogues hold nobody's rows";
}

}  // namespace
}  // namespace fernholt::functions
