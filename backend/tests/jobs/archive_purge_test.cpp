/*
 * Tests the purge job's pure helpers. group_by_bucket gathers bucket-and-path rows into one list
 * per bucket. not_removed compares what a bucket was asked to delete with what the remover reports
 * back. describe turns a run's count and leftovers into one log line.
 */
#include "jobs/archive_purge.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace fernholt::jobs {
namespace {

TEST(ArchivePurge, GroupsPhotosByBucketInTheOrderTheyCome) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"plant-images", "u/a/1.jpg"},
      {"avatars", "u/me.jpg"},
      {"plant-images", "u/a/1_thumb.jpg"},
  };
  // Buckets appear in first-seen order, and paths keep their row order within each bucket. No rows
  // give no groups.
  const std::vector<bucket_paths> groups = group_by_bucket(rows);
  ASSERT_EQ(groups.size(), 2U);
  EXPECT_EQ(groups[0].bucket, "plant-images");
  EXPECT_EQ(groups[0].paths, (std::vector<std::string>{"u/a/1.jpg", "u/a/1_thumb.jpg"}));
  EXPECT_EQ(groups[1].bucket, "avatars");
  EXPECT_EQ(groups[1].paths, (std::vector<std::string>{"u/me.jpg"}));
  EXPECT_TRUE(group_by_bucket({}).empty());
}

TEST(ArchivePurge, NamesThePhotosThatWereNotRemoved) {
  const bucket_paths asked{"plant-images", {"u/a/1.jpg", "u/a/2.jpg", "u/a/3.jpg"}};
  struct example {
    std::vector<std::string> removed;
    std::vector<std::string> left;
  };
  const std::vector<example> examples = {
      {{"u/a/1.jpg", "u/a/2.jpg", "u/a/3.jpg"}, {}},
      {{"u/a/2.jpg"}, {"plant-images/u/a/1.jpg", "plant-images/u/a/3.jpg"}},
      {{}, {"plant-images/u/a/1.jpg", "plant-images/u/a/2.jpg", "plant-images/u/a/3.jpg"}},
      // A path the remover reports but was not asked for counts for nothing.
      {{"u/b/9.jpg", "u/a/1.jpg"}, {"plant-images/u/a/2.jpg", "plant-images/u/a/3.jpg"}},
  };
  for (const example& each : examples) {
    // Leftovers are the asked paths missing from the report, kept in asked order and each prefixed
    // with the bucket and a slash.
    EXPECT_EQ(not_removed(asked, each.removed), each.left);
  }
}

TEST(ArchivePurge, DescribesARunOnOneLine) {
  // One removal uses "photo" and more use "photos". Failures add their count and their names,
  // separated by spaces.
  EXPECT_EQ(describe({1, {}}), "archive purge: removed 1 photo");
  EXPECT_EQ(describe({3, {"plant-images/u/a/1.jpg", "plant-images/u/a/2.jpg"}}),
            "archive purge: removed 3 photos; could not remove 2: plant-images/u/a/1.jpg "
            "plant-images/u/a/2.jpg");
}

}  // namespace
}  // namespace fernholt::jobs
