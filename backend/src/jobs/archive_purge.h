#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/result.h"
#include "db/pool.h"

namespace fernholt::jobs {

// How long an archived specimen is kept before it is removed for good.
inline constexpr int archive_retention_days = 30;

// Stored objects of one bucket, by their paths inside it.
struct bucket_paths {
  std::string bucket;
  std::vector<std::string> paths;
};

// Removes stored objects and answers the paths it removed.
using photo_remover = std::function<result<std::vector<std::string>>(const bucket_paths&)>;

struct purge_report {
  std::size_t photos_removed = 0;
  std::vector<std::string> left_behind;  // "<bucket>/<path>" of photos still stored
};

// (bucket, path) pairs grouped by bucket, buckets in the order they first appear.
std::vector<bucket_paths> group_by_bucket(
    const std::vector<std::pair<std::string, std::string>>& objects);

// The paths of `asked` that `removed` does not contain, as "<bucket>/<path>".
std::vector<std::string> not_removed(const bucket_paths& asked,
                                     const std::vector<std::string>& removed);

// The log line of one purge.
std::string describe(const purge_report& report);

// Removes the specimens archived longer than the retention, with everything that hangs off
// them, as the service role; then removes their photos with `remove`. Without a remover, or when
// it fails, the photos are reported as left behind: the rows are gone either way.
result<purge_report> purge_archived_specimens(db::pool& database, const photo_remover& remove);

// One scheduled run: purges, and logs what it removed or could not remove and any failure.
void run_archive_purge(db::pool& database, const photo_remover& remove);

}  // namespace fernholt::jobs
