/*
 * Tests find_relationship and find_function over the sample catalogue. find_relationship links a
 * parent to an embed target named by table, constraint or column, optionally narrowed by a hint.
 * It answers with the key, whether the embed is to-one, and, through a join table, a far key and
 * column pairs; refusals carry PGRST200 or PGRST201. find_function picks an overload by the given
 * argument names, defaults and kind of body, answering PGRST202 when nothing fits and PGRST203
 * when two fit equally, with a hint at the nearest overload or name.
 */
#include "rest/catalogue.h"

#include <gtest/gtest.h>

#include <tuple>

#include "test_catalogue.h"

namespace fernholt::rest {
namespace {

// One embed lookup: the parent and target names, the hint, the expected key name (or nullptr when
// refused), the expected to_one, and the refusal code.
struct relationship_case {
  const char* parent;
  const char* target;
  const char* hint;
  const char* key;  // nullptr: refused
  bool to_one;
  const char* code;
};

class relationships : public ::testing::TestWithParam<relationship_case> {};

TEST_P(relationships, are_found_in_either_direction_and_narrowed_by_the_hint) {
  const auto schema = testing::sample_catalogue();
  const auto& wanted = GetParam();
  // An empty hint narrows nothing.
  const auto found = find_relationship(schema, wanted.parent, wanted.target, wanted.hint);
  if (wanted.key == nullptr) {
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.failure().body.at("code"), wanted.code);
    return;
  }
  // The dumped failure body is streamed only when the assertion fails, to show why the lookup was
  // refused.
  ASSERT_TRUE(found.ok()) << found.failure().body.dump();
  EXPECT_EQ(found.value().key->name, wanted.key);
  EXPECT_EQ(found.value().to_one, wanted.to_one);
}

// Without a hint, notifications to specimens_v4 matches two keys and is refused with PGRST201. No
// key between the tables, a hint naming no key, or an unknown table each give PGRST200.
// specimens_v4 to care_logs is to-many, while the reverse is to-one. Naming by column works from
// care_logs, which holds specimen_id, but not from specimens_v4.
INSTANTIATE_TEST_SUITE_P(
    catalogue, relationships,
    ::testing::Values(
        // Two keys lead from notifications to specimens: the hint picks one.
        relationship_case{"notifications", "specimens_v4", "notifications_specimen_id_fkey",
                          "notifications_specimen_id_fkey", true, nullptr},
        relationship_case{"notifications", "specimens_v4", "other_specimen_id",
                          "notifications_other_specimen_id_fkey", true, nullptr},
        relationship_case{"notifications", "specimens_v4", "", nullptr, false, "PGRST201"},
        relationship_case{"specimens_v4", "care_logs", "", "care_logs_specimen_id_fkey", false,
                          nullptr},
        // The key's columns are the embedded table's primary key: at most one row.
        relationship_case{"specimens_v4", "passports", "", "passports_specimen_id_fkey", true,
                          nullptr},
        relationship_case{"care_logs", "specimens_v4", "", "care_logs_specimen_id_fkey", true,
                          nullptr},
        relationship_case{"care_logs", "notifications", "", nullptr, false, "PGRST200"},
        relationship_case{"notifications", "specimens_v4", "no_such_key", nullptr, false,
                          "PGRST200"},
        relationship_case{"notifications", "missing_table", "", nullptr, false, "PGRST200"},
        // The embed may be named by the key's constraint, from either side, or by the key's
        // column for the row it points to.
        relationship_case{"notifications", "notifications_specimen_id_fkey", "",
                          "notifications_specimen_id_fkey", true, nullptr},
        relationship_case{"specimens_v4", "care_logs_specimen_id_fkey", "",
                          "care_logs_specimen_id_fkey", false, nullptr},
        relationship_case{"notifications", "other_specimen_id", "",
                          "notifications_other_specimen_id_fkey", true, nullptr},
        relationship_case{"care_logs", "specimen_id", "", "care_logs_specimen_id_fkey", true,
                          nullptr},
        relationship_case{"specimens_v4", "specimen_id", "", nullptr, false, "PGRST200"}));

TEST(relationships, through_a_join_table_are_many_to_many) {
  auto schema = testing::sample_catalogue();
  schema.relations.emplace("tags",
                           relation_info{"tags", false, {{"id", "uuid", false}}, {"id"}, {{"id"}}});
  // The unique key spans specimen_id and tag_id, the columns of both keys added below. The last
  // check in this test shows the join-table case depends on that key.
  schema.relations.emplace(
      "specimen_tags", relation_info{"specimen_tags",
                                     false,
                                     {{"specimen_id", "uuid", false}, {"tag_id", "uuid", false}},
                                     {"specimen_id", "tag_id"},
                                     {{"specimen_id", "tag_id"}}});
  schema.foreign_keys.push_back(
      {"specimen_tags_specimen_fkey", "specimen_tags", {"specimen_id"}, "specimens_v4", {"id"}});
  schema.foreign_keys.push_back(
      {"specimen_tags_tag_fkey", "specimen_tags", {"tag_id"}, "tags", {"id"}});
  const auto found = find_relationship(schema, "specimens_v4", "tags", "");
  ASSERT_TRUE(found.ok()) << found.failure().body.dump();
  EXPECT_EQ(found.value().cardinality, relationship::kind::many_to_many);
  EXPECT_EQ(found.value().far_key->name, "specimen_tags_tag_fkey");
  // joins pair the parent's column with the join table's near column (id with specimen_id).
  // far_joins pair the join table's far column with the target's (tag_id with id).
  EXPECT_EQ(found.value().joins,
            (std::vector<std::pair<std::string, std::string>>{{"id", "specimen_id"}}));
  EXPECT_EQ(found.value().far_joins,
            (std::vector<std::pair<std::string, std::string>>{{"tag_id", "id"}}));
  // From tags, the hint may name the join table. A hint naming an unrelated table finds no path.
  EXPECT_TRUE(find_relationship(schema, "tags", "specimens_v4", "specimen_tags").ok());
  EXPECT_FALSE(find_relationship(schema, "tags", "specimens_v4", "care_logs").ok());
  // Without a unique key over both keys' columns the table is no join table.
  schema.relations.at("specimen_tags").unique_keys.clear();
  EXPECT_FALSE(find_relationship(schema, "specimens_v4", "tags", "").ok());
}

TEST(relationships, list_the_candidates_when_ambiguous) {
  const auto schema = testing::sample_catalogue();
  const auto found = find_relationship(schema, "notifications", "specimens_v4", "");
  ASSERT_FALSE(found.ok());
  EXPECT_EQ(found.failure().status, 300u);
  // Both candidate keys are listed in details. The hint shows the target!key form a caller can
  // send to choose one.
  EXPECT_EQ(found.failure().body.at("details").size(), 2u);
  EXPECT_NE(found.failure().body.at("hint").get<std::string>().find(
                "'specimens_v4!notifications_specimen_id_fkey'"),
            std::string::npos);
}

struct function_case {
  const char* name;
  std::vector<std::string> arguments;
  bool single_object;
  const char*
      chosen;  // the first argument's name of the chosen overload, "" for none; nullptr: refused
  bool whole_body;
  const char* code;
};

class functions : public ::testing::TestWithParam<function_case> {};

TEST_P(functions, are_chosen_by_the_names_of_their_arguments) {
  const auto schema = testing::sample_catalogue();
  const auto& wanted = GetParam();
  // single_object is passed straight through. With it set, merge_notification_preferences takes
  // the whole body even when the only name given is theme.
  const auto found = find_function(schema, wanted.name, wanted.arguments, wanted.single_object);
  if (wanted.chosen == nullptr) {
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.failure().body.at("code"), wanted.code);
    return;
  }
  ASSERT_TRUE(found.ok()) << found.failure().body.dump();
  const auto& args = found.value().function->args;
  // Overloads are told apart here by the name of args[1], or an empty string when there are fewer
  // than two arguments.
  EXPECT_EQ(args.size() > 1 ? args[1].name : std::string(), wanted.chosen);
  EXPECT_EQ(found.value().whole_body, wanted.whole_body);
}

// add has overloads (a, b) and (a, c), and the argument names choose between them. Three names, or
// b alone, fit neither and give PGRST202. care_plan_today takes no arguments, so any name refuses
// it.
INSTANTIATE_TEST_SUITE_P(
    catalogue, functions,
    ::testing::Values(
        function_case{"add", {"a", "b"}, false, "b", false, nullptr},
        function_case{"add", {"a", "c"}, false, "c", false, nullptr},
        // `b` has a default, so {a} fits add(a, b) only; add(a, c) needs c.
        function_case{"add", {"a"}, false, "b", false, nullptr},
        function_case{"add", {"a", "b", "c"}, false, nullptr, false, "PGRST202"},
        function_case{"add", {"b"}, false, nullptr, false, "PGRST202"},
        function_case{"care_plan_today", {}, false, "", false, nullptr},
        function_case{"care_plan_today", {"x"}, false, nullptr, false, "PGRST202"},
        // A single unnamed json argument takes the whole body, whatever its keys.
        function_case{"echo", {"anything", "at all"}, false, "", true, nullptr},
        function_case{"merge_notification_preferences", {"p_patch"}, false, "", false, nullptr},
        function_case{"merge_notification_preferences", {"theme"}, true, "", true, nullptr},
        function_case{"no_such_function", {}, false, nullptr, false, "PGRST202"}));

TEST(functions, report_what_was_searched_for) {
  const auto schema = testing::sample_catalogue();
  // The message lists the arguments sorted, y before z, although they were given as z, y.
  const auto missing = find_function(schema, "add", {"z", "y"}, false);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.failure().status, 404u);
  EXPECT_EQ(missing.failure().body.at("message"),
            "Could not find the function public.add(y, z) in the schema cache");
}

// A function with one unnamed argument takes a POST body of its type whole; the body's
// Content-Type chooses among such overloads, and a call without a body takes none of them.
TEST(functions, with_one_unnamed_argument_are_chosen_by_the_body_type) {
  auto schema = testing::sample_catalogue();
  // Emplacing under the same name adds text, xml and bytea overloads beside echo's jsonb one.
  for (const char* type : {"text", "xml", "bytea"}) {
    auto overload = schema.functions.find("echo")->second;
    overload.args.front().type = type;
    schema.functions.emplace("echo", overload);
  }
  // Each body kind picks the overload of its type: json gives jsonb, text gives text, xml gives
  // xml and octets gives bytea. A query call carries no body, so no echo overload fits.
  const std::vector<std::pair<call_body, const char*>> cases = {{call_body::json, "jsonb"},
                                                                {call_body::text, "text"},
                                                                {call_body::xml, "xml"},
                                                                {call_body::octets, "bytea"},
                                                                {call_body::query, nullptr}};
  for (const auto& [body, type] : cases) {
    const auto found = find_function(schema, "echo", {}, false, body);
    if (type == nullptr) {
      ASSERT_FALSE(found.ok());
      EXPECT_EQ(found.failure().body.at("code"), "PGRST202");
      continue;
    }
    ASSERT_TRUE(found.ok()) << type;
    EXPECT_TRUE(found.value().whole_body);
    EXPECT_EQ(found.value().function->args.front().type, type);
  }
  // A text body is no call of a function without arguments.
  EXPECT_FALSE(find_function(schema, "care_plan_today", {}, false, call_body::text).ok());
  EXPECT_TRUE(find_function(schema, "care_plan_today", {}, false, call_body::query).ok());
}

TEST(functions, that_are_missing_hint_at_the_nearest_overload_or_name) {
  const auto schema = testing::sample_catalogue();
  // add(a, x) is nearest add(a, b), and add(a, cc) is nearest add(a, c). A near miss on the
  // function name hints at the name alone, and a name close to nothing leaves the hint null.
  const std::vector<std::tuple<const char*, std::vector<std::string>, const char*>> cases = {
      {"add", {"a", "x"}, "Perhaps you meant to call the function public.add(a, b)"},
      {"add", {"a", "cc"}, "Perhaps you meant to call the function public.add(a, c)"},
      {"live_specimen", {}, "Perhaps you meant to call the function public.live_specimens"},
      {"zzz", {}, nullptr}};
  for (const auto& [name, arguments, hint] : cases) {
    const auto found = find_function(schema, name, arguments, false);
    ASSERT_FALSE(found.ok());
    if (hint == nullptr) {
      EXPECT_TRUE(found.failure().body.at("hint").is_null()) << found.failure().body.dump();
    } else {
      EXPECT_EQ(found.failure().body.at("hint"), hint);
    }
  }
}

TEST(functions, with_equally_good_overloads_are_ambiguous) {
  auto schema = testing::sample_catalogue();
  auto twin = schema.functions.find("add")->second;
  // The twin is add with d in second place and defaulted, so {a} fits it as well as it fits add(a,
  // b). Neither wins, and the answer is 300 with PGRST203.
  twin.args[1].has_default = true;
  twin.args[1].name = "d";
  schema.functions.emplace("add", twin);
  const auto found = find_function(schema, "add", {"a"}, false);
  ASSERT_FALSE(found.ok());
  EXPECT_EQ(found.failure().status, 300u);
  EXPECT_EQ(found.failure().body.at("code"), "PGRST203");
}

}  // namespace
}  // namespace fernholt::rest
