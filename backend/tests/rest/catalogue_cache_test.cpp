/*
 * Tests catalogue_cache, which wraps a loader returning db::db_result<catalogue> and takes a
 * freshness age and a minimum spacing between refreshes. current loads only when nothing fresh is
 * held, while at_hand returns what is held without ever loading. invalidate drops the held
 * catalogue. refresh(seen) reuses a newer catalogue loaded since seen rather than loading again.
 */
#include "rest/catalogue_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace fernholt::rest {
namespace {

using std::chrono::milliseconds;

// Counts loads; the catalogue it returns records which load made it.
struct counting_loader {
  // Shared, so each copy of the loader handed to the cache counts into the one number the test
  // reads.
  std::shared_ptr<std::atomic<int>> loads = std::make_shared<std::atomic<int>>(0);
  db::db_result<catalogue> operator()() const {
    catalogue made;
    relation_info marker;
    // The pre-increment makes the first load's marker load_1, the second load_2.
    marker.name = "load_" + std::to_string(++*loads);
    made.relations.emplace(marker.name, marker);
    return made;
  }
};

TEST(catalogue_cache, loads_once_while_fresh_and_again_when_old) {
  counting_loader loader;
  // Catalogues stay fresh for 60ms with no spacing between refreshes, so sleeping 80ms ages the
  // held one out.
  catalogue_cache cache(loader, milliseconds(60), milliseconds(0));
  ASSERT_TRUE(cache.current().ok());
  ASSERT_TRUE(cache.current().ok());
  EXPECT_EQ(*loader.loads, 1);
  std::this_thread::sleep_for(milliseconds(80));
  const auto reloaded = cache.current();
  EXPECT_EQ(*loader.loads, 2);
  EXPECT_NE(reloaded.value()->find_relation("load_2"), nullptr);
}

TEST(catalogue_cache, has_one_at_hand_only_when_it_needs_no_load) {
  counting_loader loader;
  catalogue_cache cache(loader, milliseconds(60), milliseconds(0));
  EXPECT_EQ(cache.at_hand(), nullptr);
  EXPECT_EQ(*loader.loads, 0);
  const auto loaded = cache.current().value();
  // at_hand hands back the same shared pointer that current returned.
  EXPECT_EQ(cache.at_hand(), loaded);
  cache.invalidate();
  EXPECT_EQ(cache.at_hand(), nullptr);
  ASSERT_TRUE(cache.current().ok());
  ASSERT_NE(cache.at_hand(), nullptr);
  std::this_thread::sleep_for(milliseconds(80));
  // Once the catalogue has aged, at_hand returns nothing and still triggers no load, so the count
  // stays at 2.
  EXPECT_EQ(cache.at_hand(), nullptr);
  EXPECT_EQ(*loader.loads, 2);
}

TEST(catalogue_cache, refresh_reuses_a_load_that_happened_meanwhile) {
  counting_loader loader;
  catalogue_cache cache(loader, milliseconds(60'000), milliseconds(0));
  const auto seen = cache.current().value();
  const auto first = cache.refresh(*seen).value();
  EXPECT_EQ(*loader.loads, 2);
  // A second request that saw the same old catalogue gets the newer one without another load.
  const auto second = cache.refresh(*seen).value();
  EXPECT_EQ(*loader.loads, 2);
  EXPECT_EQ(first, second);
  EXPECT_EQ(cache.current().value(), first);
}

TEST(catalogue_cache, spaces_refreshes_so_unknown_names_cannot_flood_the_database) {
  counting_loader loader;
  catalogue_cache cache(loader, milliseconds(60'000), milliseconds(100));
  auto seen = cache.current().value();
  const auto started = std::chrono::steady_clock::now();
  // One load plus three refreshes makes four loads. With 100ms spacing, the three refreshes take
  // at least 300ms.
  for (int i = 0; i < 3; ++i) seen = cache.refresh(*seen).value();
  EXPECT_EQ(*loader.loads, 4);
  EXPECT_GE(std::chrono::steady_clock::now() - started, milliseconds(300));
}

TEST(catalogue_cache, loads_again_after_invalidation_and_reports_load_failures) {
  auto loads = std::make_shared<int>(0);
  catalogue_cache cache(
      [loads]() -> db::db_result<catalogue> {
        // Only the second load fails. The failure is reported rather than held, so the third call
        // loads again and succeeds.
        if (++*loads == 2) return db::db_error{"08006", "gone", "", ""};
        return catalogue{};
      },
      milliseconds(60'000), milliseconds(0));
  ASSERT_TRUE(cache.current().ok());
  cache.invalidate();
  const auto failed = cache.current();
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.failure().sqlstate, "08006");
  EXPECT_TRUE(cache.current().ok());
  EXPECT_EQ(*loads, 3);
}

}  // namespace
}  // namespace fernholt::rest
