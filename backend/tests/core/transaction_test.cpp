#include "db/transaction.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <functional>
#include <stdexcept>

#include "test_cluster.h"

namespace fernholt::db {
namespace {

// An error type of the caller's own, as each endpoint group has one.
struct refusal {
  std::string why;
};
using outcome = result<int, refusal>;

std::string text_of(const outcome& done) {
  return done ? "value " + std::to_string(done.value()) : "refusal " + done.failure().why;
}

class transaction_test : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    cluster = new testing_support::test_cluster();
    ASSERT_TRUE(cluster->running()) << cluster->failure();
    connection setup(PQconnectdb(cluster->conninfo().c_str()));
    // `anon` exists and may write; `authenticated` is a request role this database lacks.
    auto made = setup.exec_script(
        "CREATE ROLE anon; "
        "CREATE TABLE written (id integer PRIMARY KEY); "
        "CREATE TABLE checked_at_commit (id integer UNIQUE DEFERRABLE INITIALLY DEFERRED); "
        "GRANT SELECT, INSERT ON written TO anon");
    ASSERT_TRUE(made) << made.failure().message;
  }

  static void TearDownTestSuite() {
    delete cluster;
    cluster = nullptr;
  }

  void SetUp() override { fresh_start(); }

  // A new session on emptied tables.
  void fresh_start() {
    ASSERT_TRUE(cluster->running());
    conn = std::make_unique<connection>(PQconnectdb(cluster->conninfo().c_str()));
    ASSERT_TRUE(conn->healthy());
    ASSERT_TRUE(conn->exec_script("TRUNCATE written, checked_at_commit"));
  }

  // The rows of `written` that were committed, seen from another session.
  static std::string committed_rows() {
    connection other(PQconnectdb(cluster->conninfo().c_str()));
    auto rows =
        other.exec("SELECT coalesce(string_agg(id::text, ',' ORDER BY id), '') FROM written");
    return rows ? std::string(rows.value().value(0, 0)) : "unreadable";
  }

  static inline testing_support::test_cluster* cluster = nullptr;
  std::unique_ptr<connection> conn;
};

refusal from_database(const db_error& failure) { return refusal{"database " + failure.sqlstate}; }

outcome insert(connection& tx, int id) {
  auto done = tx.exec("INSERT INTO written VALUES ($1::integer)", {std::to_string(id)});
  if (!done) return refusal{"statement " + done.failure().sqlstate};
  return id;
}

struct transaction_case {
  const char* what;
  std::function<void(connection&)> before;
  std::optional<caller> who;
  std::function<outcome(connection&)> work;
  const char* answer;     // what in_transaction answers
  bool work_runs;         // whether the work ran at all
  const char* committed;  // the rows of `written` another session sees afterwards
  PGTransactionStatusType after = PQTRANS_IDLE;
};

TEST_F(transaction_test, commits_the_work_or_rolls_it_back_and_answers_in_the_callers_terms) {
  const auto nothing_before = [](connection&) {};
  const std::vector<transaction_case> cases = {
      {"commits what the work did and answers its value", nothing_before, std::nullopt,
       [](connection& tx) {
         insert(tx, 1);
         return insert(tx, 2);
       },
       "value 2", true, "1,2"},
      {"takes on the caller for the transaction only", nothing_before, caller{"anon", {{"n", 3}}},
       [](connection& tx) -> outcome {
         auto done = tx.exec(
             "INSERT INTO written SELECT (current_setting('request.jwt.claims')::json->>'n')::int "
             "WHERE current_user = 'anon'");
         if (!done) return refusal{"statement " + done.failure().sqlstate};
         return static_cast<int>(done.value().affected());
       },
       "value 1", true, "3"},
      {"rolls back on the caller's error and answers it unchanged", nothing_before, std::nullopt,
       [](connection& tx) -> outcome {
         insert(tx, 4);
         return refusal{"not this one"};
       },
       "refusal not this one", true, ""},
      {"rolls back after a failed statement", nothing_before, std::nullopt,
       [](connection& tx) -> outcome {
         insert(tx, 5);
         return insert(tx, 5);
       },
       "refusal statement 23505", true, ""},
      {"rolls back when the commit fails, which is the database's error", nothing_before,
       std::nullopt,
       [](connection& tx) -> outcome {
         insert(tx, 6);
         tx.exec("INSERT INTO checked_at_commit VALUES (1), (1)");
         return 6;
       },
       "refusal database 23505", true, ""},
      {"refuses a role outside the request roles before anything runs", nothing_before,
       caller{"postgres"}, [](connection& tx) { return insert(tx, 7); }, "refusal database 42501",
       false, ""},
      {"leaves no transaction open when the caller cannot be taken on", nothing_before,
       caller{"authenticated"}, [](connection& tx) { return insert(tx, 8); },
       "refusal database 22023", false, ""},
      {"refuses to nest and leaves the open transaction as it was",
       [](connection& tx) {
         tx.exec("BEGIN");
         tx.exec("INSERT INTO written VALUES (9)");
       },
       std::nullopt, [](connection& tx) { return insert(tx, 10); }, "refusal database 25001", false,
       "", PQTRANS_INTRANS},
  };
  for (const auto& wanted : cases) {
    fresh_start();
    wanted.before(*conn);
    bool ran = false;
    const outcome done = in_transaction(
        *conn, wanted.who,
        [&](connection& tx) {
          ran = true;
          return wanted.work(tx);
        },
        from_database);
    EXPECT_EQ(text_of(done), wanted.answer) << wanted.what;
    EXPECT_EQ(ran, wanted.work_runs) << wanted.what;
    EXPECT_EQ(committed_rows(), wanted.committed) << wanted.what;
    EXPECT_EQ(PQtransactionStatus(conn->native()), wanted.after) << wanted.what;
    auto role = conn->exec("SELECT current_user");
    ASSERT_TRUE(role) << wanted.what;
    EXPECT_EQ(role.value().value(0, 0), "postgres") << wanted.what;
  }
}

TEST_F(transaction_test, rolls_back_when_the_work_throws) {
  EXPECT_THROW(in_transaction(*conn, std::nullopt,
                              [](connection& tx) -> db_result<nothing> {
                                tx.exec("INSERT INTO written VALUES (11)");
                                throw std::runtime_error("a fault of ours");
                              }),
               std::runtime_error);
  EXPECT_EQ(PQtransactionStatus(conn->native()), PQTRANS_IDLE);
  EXPECT_EQ(committed_rows(), "");
}

TEST_F(transaction_test, answers_the_databases_own_error_when_it_is_the_callers) {
  const db_result<nothing> done =
      in_transaction(*conn, std::nullopt, [](connection& tx) -> db_result<nothing> {
        auto inserted = tx.exec("INSERT INTO written VALUES (12), (12)");
        if (!inserted) return inserted.failure();
        return nothing{};
      });
  ASSERT_FALSE(done);
  EXPECT_EQ(done.failure().sqlstate, "23505");
  EXPECT_EQ(PQtransactionStatus(conn->native()), PQTRANS_IDLE);
  EXPECT_EQ(committed_rows(), "");
}

}  // namespace
}  // namespace fernholt::db
