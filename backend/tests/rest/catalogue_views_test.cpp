/*
 * Tests add_view_keys, which copies each foreign key onto views that show the key's columns,
 * following a view's columns back through other views to the base table. Views that only read each
 * other gain nothing. keys_of renders every foreign key as one sorted string, so the whole
 * resulting set is compared in a single check.
 */
#include "rest/catalogue_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace fernholt::rest {
namespace {

// Builds a table or view with each listed column typed integer and no keys of its own.
relation_info relation(std::string name, bool view, const std::vector<std::string>& columns) {
  relation_info made{std::move(name), view, {}, {}, {}};
  for (const auto& column : columns) made.columns.push_back({column, "integer", false});
  return made;
}

// Each key as "name: table(columns) -> referenced(columns)".
std::vector<std::string> keys_of(const catalogue& schema) {
  std::vector<std::string> out;
  // Joins names with commas, with none before the first.
  const auto list = [](const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ",") + name;
    return text;
  };
  for (const auto& key : schema.foreign_keys) {
    out.push_back(key.name + ": " + key.table + "(" + list(key.columns) + ") -> " +
                  key.referenced_table + "(" + list(key.referenced_columns) + ")");
  }
  // Sorted, so the comparison does not depend on the order in which keys were added.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(view_keys, follow_the_columns_each_view_shows_to_its_tables) {
  catalogue schema;
  for (auto made :
       {relation("gardens", false, {"id", "name"}),
        relation("beds", false, {"id", "name", "garden_id"}),
        relation("bed_list", true, {"title", "garden_id"}), relation("bed_names", true, {"title"}),
        relation("garden_list", true, {"gid", "name"}),
        relation("garden_list_again", true, {"g"})}) {
    std::string name = made.name;
    schema.relations.emplace(std::move(name), std::move(made));
  }
  schema.foreign_keys = {{"beds_garden_fkey", "beds", {"garden_id"}, "gardens", {"id"}}};
  // Each entry reads: view, view column, source relation, source column.
  add_view_keys(schema, {{"bed_list", "title", "beds", "name"},
                         {"bed_list", "garden_id", "beds", "garden_id"},
                         {"bed_names", "title", "beds", "name"},
                         {"garden_list", "gid", "gardens", "id"},
                         {"garden_list", "name", "gardens", "name"},
                         // a view over a view is followed to its table
                         {"garden_list_again", "g", "garden_list", "gid"}});
  // A view gets a copy only when it shows every column the key uses. bed_names shows name but not
  // garden_id, so it gets none. garden_list shows gardens.id as gid, so bed_list(garden_id) and
  // beds(garden_id) each point at gardens, garden_list and garden_list_again. Every copy keeps the
  // name beds_garden_fkey.
  EXPECT_EQ(keys_of(schema), (std::vector<std::string>{
                                 "beds_garden_fkey: bed_list(garden_id) -> garden_list(gid)",
                                 "beds_garden_fkey: bed_list(garden_id) -> garden_list_again(g)",
                                 "beds_garden_fkey: bed_list(garden_id) -> gardens(id)",
                                 "beds_garden_fkey: beds(garden_id) -> garden_list(gid)",
                                 "beds_garden_fkey: beds(garden_id) -> garden_list_again(g)",
                                 "beds_garden_fkey: beds(garden_id) -> gardens(id)",
                             }));
}

TEST(view_keys, stop_at_views_that_read_each_other) {
  catalogue schema;
  for (auto made : {relation("a", false, {"id"}), relation("b", false, {"a_id"}),
                    relation("v", true, {"x"}), relation("w", true, {"y"})}) {
    std::string name = made.name;
    schema.relations.emplace(std::move(name), std::move(made));
  }
  schema.foreign_keys = {{"b_a_fkey", "b", {"a_id"}, "a", {"id"}}};
  // v and w read only each other and never reach a or b. The walk must end without adding any key,
  // leaving b_a_fkey alone.
  add_view_keys(schema, {{"v", "x", "w", "y"}, {"w", "y", "v", "x"}});
  EXPECT_EQ(schema.foreign_keys.size(), 1u);
}

}  // namespace
}  // namespace fernholt::rest
