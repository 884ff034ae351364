/*
 * Builds a fixed in-memory catalogue for the REST tests. It holds six relations, four foreign keys
 * and seven functions, covering the join shapes the planners must handle. Each relation and
 * function is built as a local value and then copied into the catalogue's maps under its own name.
 * Callers get a fresh copy on every call, so a test may change its catalogue without affecting
 * other tests.
 */
#pragma once

#include "rest/catalogue.h"

namespace fernholt::rest::testing {

// A schema in the shape of the application's: specimens, their notifications (many-to-one through
// a named key), care logs (one-to-many), a one-to-one detail table, a view, and functions.
inline catalogue sample_catalogue() {
  catalogue schema;
  // Shorthand for column_info: the third flag defaults to false, so only the text-typed columns
  // below pass true.
  const auto column = [](std::string name, std::string type, bool text = false) {
    return column_info{std::move(name), std::move(type), text};
  };
  relation_info specimens{
      "specimens_v4",
      false,
      {column("id", "uuid"), column("user_id", "uuid"), column("display_name", "text", true),
       column("image_url", "text", true), column("vitality_score", "numeric"),
       column("created_at", "timestamp with time zone"),
       column("archived_at", "timestamp with time zone"), column("tags", "text[]"),
       column("dna", "jsonb")},
      {"id"},
      {{"id"}}};
  // Two of the foreign keys below lead from here to specimens_v4, through specimen_id and
  // other_specimen_id. Embedding specimens_v4 from notifications without a hint is therefore
  // ambiguous, which the tests expect to fail with PGRST201.
  relation_info notifications{"notifications",
                              false,
                              {column("id", "uuid"), column("user_id", "uuid"),
                               column("specimen_id", "uuid"), column("title", "text", true),
                               column("read", "boolean"), column("other_specimen_id", "uuid")},
                              {"id"},
                              {{"id"}}};
  // Has exactly one foreign key to specimens_v4, so specimens_v4 can embed care_logs without a
  // hint.
  relation_info care_logs{
      "care_logs",
      false,
      {column("id", "bigint"), column("specimen_id", "uuid"), column("action_type", "text", true),
       column("created_at", "timestamp with time zone")},
      {"id"},
      {{"id"}}};
  // Its key, specimen_id, is also its foreign key to specimens_v4, which makes the relationship
  // one-to-one.
  relation_info passports{"passports",
                          false,
                          {column("specimen_id", "uuid"), column("origin", "text", true)},
                          {"specimen_id"},
                          {{"specimen_id"}}};
  // Has no foreign key and a second unique column set (specimen_id, action) besides id. The tests
  // use it as the target of every insert, update and delete.
  relation_info snoozes{
      "care_snoozes",
      false,
      {column("id", "uuid"), column("specimen_id", "uuid"), column("action", "text", true),
       column("until", "date"), column("note", "text", true)},
      {"id"},
      {{"id"}, {"specimen_id", "action"}}};
  // The only relation built with true as its second field. It has no key columns and is absent
  // from foreign_keys.
  relation_info shadow{"specimen_shadow_v5",
                       true,
                       {column("id", "uuid"), column("vitality_score", "numeric")},
                       {},
                       {}};
  // The relations are copied by value, so the locals can go out of scope once this returns.
  for (auto* relation : {&specimens, &notifications, &care_logs, &passports, &snoozes, &shadow}) {
    schema.relations.emplace(relation->name, *relation);
  }
  // Each entry lists the key's name, the referencing table and its columns, then the referenced
  // table and its columns.
  schema.foreign_keys = {
      {"notifications_specimen_id_fkey", "notifications", {"specimen_id"}, "specimens_v4", {"id"}},
      {"notifications_other_specimen_id_fkey",
       "notifications",
       {"other_specimen_id"},
       "specimens_v4",
       {"id"}},
      {"care_logs_specimen_id_fkey", "care_logs", {"specimen_id"}, "specimens_v4", {"id"}},
      {"passports_specimen_id_fkey", "passports", {"specimen_id"}, "specimens_v4", {"id"}},
  };

  // Returns composite rows with out_ columns but an empty relation name. Its rows therefore belong
  // to no table, and the tests expect embedding from them to fail.
  function_info plan{"care_plan_today",
                     {},
                     function_info::result_kind::composite,
                     true,
                     "record",
                     {column("out_specimen_id", "uuid"), column("out_action", "text", true)},
                     "",
                     's'};
  function_info merge{"merge_notification_preferences",
                      {{"p_patch", "jsonb", false}},
                      function_info::result_kind::none,
                      false,
                      "void",
                      {},
                      "",
                      'v'};
  // add_two and add_three share the name add and differ in their second parameter, b or c.
  function_info add_two{"add",
                        {{"a", "integer", false}, {"b", "integer", true}},
                        function_info::result_kind::scalar,
                        false,
                        "integer",
                        {},
                        "",
                        'i'};
  function_info add_three{"add",
                          {{"a", "integer", false}, {"c", "integer", false}},
                          function_info::result_kind::scalar,
                          false,
                          "integer",
                          {},
                          "",
                          'i'};
  // Takes one parameter with an empty name and type jsonb.
  function_info echo{
      "echo", {{"", "jsonb", false}}, function_info::result_kind::scalar, false, "jsonb", {}, "",
      'i'};
  // Unlike care_plan_today, its rows reuse the columns of specimens_v4 and carry that relation's
  // name.
  function_info live{"live_specimens",
                     {{"p_limit", "integer", true}},
                     function_info::result_kind::composite,
                     true,
                     "public.specimens_v4",
                     specimens.columns,
                     "specimens_v4",
                     's'};
  function_info names{
      "specimen_names", {}, function_info::result_kind::scalar, true, "text", {}, "", 's'};
  // Both add overloads are emplaced under the same key, add.
  for (auto* function : {&plan, &merge, &add_two, &add_three, &echo, &live, &names}) {
    schema.functions.emplace(function->name, *function);
  }
  return schema;
}

}  // namespace fernholt::rest::testing
