/*
 * Checks two steps of change handling: change_assembler turns notification text into a change, and
 * change_event turns a change into the event sent out. Each notification starts with three
 * numbers, a group, the piece's index from 1 and the piece count, followed by a piece of the
 * change's JSON. take answers an error for malformed text, nothing while a group still lacks
 * pieces, and the change once a group's pieces have all arrived in any order. change_event pairs
 * the rows with the table's columns and the binding ids.
 */
#include "realtime/change.h"

#include <gtest/gtest.h>

namespace fernholt::realtime {
namespace {

using nlohmann::json;

const std::string update_json =
    R"({"schema":"public","table":"notes","type":"UPDATE","commit_timestamp":"2026-01-01T00:00:00.000Z",)"
    R"("record":{"id":1,"owner":"u","body":"new"},"old_record":{"id":1,"owner":"u","body":"old"}})";

TEST(ChangeAssembler, ReadsAChangeInOneNotification) {
  change_assembler assembler;
  // The prefix 17 1 1 is group 17, piece 1 of 1, so the change is complete at once.
  auto taken = assembler.take("17 1 1 " + update_json);
  ASSERT_TRUE(taken) << taken.error_message();
  ASSERT_TRUE(taken.value());
  const change& got = *taken.value();
  EXPECT_EQ(got.schema, "public");
  EXPECT_EQ(got.table, "notes");
  EXPECT_EQ(got.type, "UPDATE");
  EXPECT_EQ(got.record["body"], "new");
  EXPECT_EQ(got.old_record["body"], "old");
}

TEST(ChangeAssembler, JoinsPiecesInWhateverOrderTheyCome) {
  change_assembler assembler;
  // Integer division, so the last piece takes whatever remains.
  const std::size_t third = update_json.size() / 3;
  const std::string pieces[] = {update_json.substr(0, third), update_json.substr(third, third),
                                update_json.substr(2 * third)};
  // Another change's pieces in between must not disturb this one.
  ASSERT_FALSE(assembler.take("9 2 2 " + pieces[0]).value());
  ASSERT_FALSE(assembler.take("8 3 3 " + pieces[2]).value());
  // Group 8's pieces come third, then first; the change appears only when piece 2 fills the set.
  ASSERT_FALSE(assembler.take("8 1 3 " + pieces[0]).value());
  // A repeated piece counts once.
  ASSERT_FALSE(assembler.take("8 1 3 " + pieces[0]).value());
  auto taken = assembler.take("8 2 3 " + pieces[1]);
  ASSERT_TRUE(taken && taken.value());
  EXPECT_EQ(taken.value()->record["owner"], "u");
}

TEST(ChangeAssembler, RefusesMalformedNotifications) {
  change_assembler assembler;
  for (const std::string& text :
       {std::string("hello"), std::string("1 1 1"), "1 0 1 " + update_json, "1 2 1 " + update_json,
        std::string("1 1 1 {\"schema\":\"public\"}"), std::string("1 1 1 not json"),
        std::string(R"(1 1 1 {"schema":"public","table":"t","type":"TRUNCATE"})")}) {
    EXPECT_FALSE(assembler.take(text)) << text;
  }
  // Group 5 first declares two pieces, so a later piece claiming three is an error.
  ASSERT_FALSE(assembler.take("5 1 2 " + update_json.substr(0, 5)).value());
  EXPECT_FALSE(assembler.take("5 2 3 x")) << "pieces disagreeing on their count";
}

TEST(ChangeEvent, CarriesTheRowsAndTheBindingIds) {
  // In a trimmed old row only the column flagged true, id, is kept.
  const table_info table{{{"id", "int8", true}, {"owner", "uuid", false}, {"body", "text", false}},
                         false};
  change changed{"public",
                 "notes",
                 "INSERT",
                 "2026-01-01T00:00:00.000Z",
                 json{{"id", 1}, {"owner", "u"}, {"body", "b"}},
                 nullptr};
  const json event = change_event(changed, table, {3, 5});
  EXPECT_EQ(event["ids"], json::array({3, 5}));
  EXPECT_EQ(event["data"]["type"], "INSERT");
  EXPECT_EQ(event["data"]["record"]["body"], "b");
  EXPECT_FALSE(event["data"].contains("old_record"));
  EXPECT_EQ(event["data"]["columns"][1], json({{"name", "owner"}, {"type", "uuid"}}));
  EXPECT_TRUE(event["data"]["errors"].is_null());
}

TEST(ChangeEvent, OldRowsGoOutWholeOnlyForTablesThatKeepThemWhole) {
  table_info table{{{"id", "int8", true}, {"owner", "uuid", false}, {"body", "text", false}},
                   false};
  const change deleted{"public", "notes", "DELETE",
                       "t",      nullptr, json{{"id", 1}, {"owner", "u"}, {"body", "secret"}}};
  json event = change_event(deleted, table, {1});
  EXPECT_EQ(event["data"]["old_record"], json({{"id", 1}}));
  EXPECT_FALSE(event["data"].contains("record"));
  // With full_old_rows set, the whole old row goes out, body included.
  table.full_old_rows = true;
  event = change_event(deleted, table, {1});
  EXPECT_EQ(event["data"]["old_record"]["body"], "secret");
}

}  // namespace
}  // namespace fernholt::realtime
