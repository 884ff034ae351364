/*
 * Pins down how REST answers are shaped. content_range builds the Content-Range header text, and
 * status_of_read picks 200, 206 or a 416 refusal from the offset, the row count and an optional
 * total. not_one_row builds the 406 error for a singular request, and from_database turns a
 * db::db_error into a status and a JSON body keyed by its SQLSTATE.
 */
#include "rest/answers.h"

#include <gtest/gtest.h>

#include "db/connection.h"
#include "rest/errors.h"

namespace fernholt::rest {
namespace {

// One expected header for the rows first..last with an optional total.
struct range_case {
  std::int64_t first;
  std::int64_t last;
  std::optional<std::int64_t> total;
  const char* header;
};

class content_range_header : public ::testing::TestWithParam<range_case> {};

TEST_P(content_range_header, names_the_rows_and_the_total) {
  EXPECT_EQ(content_range(GetParam().first, GetParam().last, GetParam().total), GetParam().header);
}

INSTANTIATE_TEST_SUITE_P(
    answers, content_range_header,
    ::testing::Values(range_case{0, 9, 100, "0-9/100"}, range_case{0, 9, std::nullopt, "0-9/*"},
                      range_case{20, 24, 25, "20-24/25"}, range_case{0, -1, std::nullopt, "*/*"},
                      range_case{0, -1, 0, "*/0"}, range_case{30, 29, 25, "*/25"},
                      range_case{1, 0, 3, "*/3"}));

TEST(read_status, is_partial_for_part_of_a_known_total_and_refuses_an_offset_past_it) {
  // The status is 206 only when a total is known and the rows fall short of it. No total, a full
  // read, or zero of zero rows gives 200.
  EXPECT_EQ(status_of_read(0, 10, std::nullopt).status, 200u);
  EXPECT_EQ(status_of_read(0, 10, 10).status, 200u);
  EXPECT_EQ(status_of_read(0, 0, 0).status, 200u);
  EXPECT_EQ(status_of_read(0, 10, 100).status, 206u);
  // Offset 30 against 25 rows is refused with 416 and PGRST103, and the details text spells out
  // both numbers.
  const auto past = status_of_read(30, 0, 25);
  ASSERT_TRUE(past.refused);
  EXPECT_EQ(past.refused->status, 416u);
  EXPECT_EQ(past.refused->body.at("code"), "PGRST103");
  EXPECT_EQ(past.refused->body.at("details"),
            "An offset of 30 was requested, but there are only 25 rows.");
}

TEST(singular_error, says_how_many_rows_came_back) {
  // Zero rows and two rows are both refused with 406 and PGRST116, and the details name the count
  // that came back.
  const auto zero = not_one_row(0);
  EXPECT_EQ(zero.status, 406u);
  EXPECT_EQ(zero.body,
            (nlohmann::json{{"code", "PGRST116"},
                            {"message", "Cannot coerce the result to a single JSON object"},
                            {"details", "The result contains 0 rows"},
                            {"hint", nullptr}}));
  EXPECT_EQ(not_one_row(2).body.at("details"), "The result contains 2 rows");
}

struct database_case {
  const char* sqlstate;
  bool anonymous;
  unsigned status;
};

class database_errors : public ::testing::TestWithParam<database_case> {};

TEST_P(database_errors, keep_their_code_and_get_the_status_of_their_class) {
  // The fields are sqlstate, message, an empty third field and hint. The empty third field comes
  // back as null details.
  const db::db_error failure{GetParam().sqlstate, "message", "", "the hint"};
  const auto answered = from_database(failure, GetParam().anonymous);
  EXPECT_EQ(answered.status, GetParam().status);
  // A 503 body is not checked for code, message or hint, because connection failures hide their
  // text.
  if (answered.status != 503) {
    EXPECT_EQ(answered.body.at("code"), GetParam().sqlstate);
    EXPECT_EQ(answered.body.at("message"), "message");
    EXPECT_TRUE(answered.body.at("details").is_null());
    EXPECT_EQ(answered.body.at("hint"), "the hint");
  }
}

// For example, 42501 maps to 401 for an anonymous caller and 403 otherwise. PT followed by digits,
// as in PT418, uses those digits as the status, while PTabc falls back to 400. 53300 gives 503.
INSTANTIATE_TEST_SUITE_P(
    answers, database_errors,
    ::testing::Values(database_case{"22P02", false, 400}, database_case{"23505", false, 409},
                      database_case{"23503", false, 409}, database_case{"23502", false, 400},
                      database_case{"42501", true, 401}, database_case{"42501", false, 403},
                      database_case{"42P01", false, 404}, database_case{"42883", false, 404},
                      database_case{"25006", false, 405}, database_case{"P0001", false, 400},
                      database_case{"P0002", false, 500}, database_case{"PT418", false, 418},
                      database_case{"PTabc", false, 400}, database_case{"40001", false, 500},
                      database_case{"53300", false, 503}, database_case{"XX000", false, 500}));

TEST(database_errors, hide_the_text_of_connection_failures) {
  const auto answered =
      from_database({"08006", "could not connect to /var/run/secret.sock", "", ""}, false);
  EXPECT_EQ(answered.status, 503u);
  // Searching the whole dumped body for "secret" checks that the socket path in the database
  // message appears nowhere in the answer.
  EXPECT_EQ(answered.body.dump().find("secret"), std::string::npos);
}

}  // namespace
}  // namespace fernholt::rest
