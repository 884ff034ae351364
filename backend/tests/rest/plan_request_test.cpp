/*
 * Checks plan_request against a catalogue cache whose loader adds one table per load, so the load
 * count shows when reloading happened. Off an event loop, planning loads as needed and plans once
 * more when the catalogue lacks the requested name. On a loop bound with http::bind_loop, an empty
 * result means planning has to wait for a load. Only the catalogue already at hand is used there,
 * and an error other than an unknown name is returned at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <thread>

#include "http/loop.h"
#include "rest/errors.h"
#include "rest/request_flow.h"
#include "rest/unknown_names.h"

namespace fernholt::rest {
namespace {

using std::chrono::milliseconds;

// A cache whose every load makes a catalogue with one more table: "t1", then "t1" and "t2", ...
struct growing_schema {
  // Shared between the test and the loader lambda so the count stays readable after copies of the
  // lambda and without reaching into the cache.
  std::shared_ptr<std::atomic<int>> loads = std::make_shared<std::atomic<int>>(0);
  catalogue_cache cache{[loads = loads]() -> db::db_result<catalogue> {
                          catalogue made;
                          const int count = ++*loads;
                          for (int i = 1; i <= count; ++i) {
                            relation_info table;
                            table.name = "t" + std::to_string(i);
                            made.relations.emplace(table.name, table);
                          }
                          return made;
                        },
                        milliseconds(60'000), milliseconds(0)};
};

// Plans a request for `table`: its name, or the error for a table the catalogue lacks.
std::function<result<std::string, api_error>(const catalogue&)> naming(std::string table) {
  return [table = std::move(table)](const catalogue& schema) -> result<std::string, api_error> {
    if (schema.find_relation(table) == nullptr) return unknown_relation(table);
    return table;
  };
}

// The second plan asks for "t2", which the first catalogue lacks; the count of 2 shows one reload
// and a successful retry. A name that is still missing after reloading yields PGRST205.
TEST(plan_request, off_an_event_loop_loads_and_plans_again_for_a_name_the_catalogue_lacked) {
  growing_schema schema;
  const auto first = plan_request<std::string>(schema.cache, naming("t1"));
  ASSERT_TRUE(first && *first);
  EXPECT_EQ(first->value(), "t1");
  EXPECT_EQ(*schema.loads, 1);
  const auto newer = plan_request<std::string>(schema.cache, naming("t2"));
  ASSERT_TRUE(newer && *newer);
  EXPECT_EQ(newer->value(), "t2");
  EXPECT_EQ(*schema.loads, 2);
  const auto missing = plan_request<std::string>(schema.cache, naming("t9"));
  ASSERT_TRUE(missing && !*missing);
  EXPECT_EQ(missing->failure().body.at("code"), "PGRST205");
}

// On the loop, planning never starts a load by itself. The count is 0 after the first plan, and it
// is still 1 after invalidate() and a further plan. Only a refusal that is not about an unknown
// name comes back as a result.
TEST(plan_request, on_an_event_loop_plans_only_with_the_catalogue_at_hand) {
  growing_schema schema;
  std::thread loop_thread([&] {
    boost::asio::io_context loop;
    boost::asio::thread_pool lengthy(1);
    http::bind_loop(loop, lengthy);

    EXPECT_FALSE(plan_request<std::string>(schema.cache, naming("t1")));  // none loaded yet
    EXPECT_EQ(*schema.loads, 0);
    ASSERT_TRUE(schema.cache.current());
    const auto known = plan_request<std::string>(schema.cache, naming("t1"));
    ASSERT_TRUE(known && *known);
    EXPECT_EQ(known->value(), "t1");
    // A name the catalogue lacks may be newer than the catalogue: that needs a load.
    EXPECT_FALSE(plan_request<std::string>(schema.cache, naming("t2")));
    const auto refused = plan_request<std::string>(
        schema.cache, [](const catalogue&) -> result<std::string, api_error> {
          return rest_error(400, "PGRST100", "bad grammar");
        });
    ASSERT_TRUE(refused && !*refused);
    EXPECT_EQ(refused->failure().body.at("code"), "PGRST100");
    schema.cache.invalidate();
    EXPECT_FALSE(plan_request<std::string>(schema.cache, naming("t1")));
    EXPECT_EQ(*schema.loads, 1);
  });
  loop_thread.join();
}

}  // namespace
}  // namespace fernholt::rest
