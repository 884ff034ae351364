/*
 * Purges archived specimens in two stages. One database transaction, run as the service role,
 * deletes the rows and returns each photo's bucket and path; then the photos are removed bucket by
 * bucket through the given remover. A photo the remover does not report as removed is listed in
 * left_behind, as is every photo when there is no remover or it fails. The helpers group pairs by
 * bucket, compare asked paths against removed ones, and build the run's log line.
 */
#include "jobs/archive_purge.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_set>

#include "db/transaction.h"
#include "http/log.h"

namespace fernholt::jobs {

// Buckets are found by linear search, which keeps first-appearance order: (a,x), (b,y), (a,z) give
// a:{x,z} then b:{y}. Duplicate paths stay duplicated.
std::vector<bucket_paths> group_by_bucket(
    const std::vector<std::pair<std::string, std::string>>& objects) {
  std::vector<bucket_paths> groups;
  for (const auto& [bucket, path] : objects) {
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const bucket_paths& seen) { return seen.bucket == bucket; });
    if (group == groups.end()) {
      groups.push_back({bucket, {}});
      // prev(end) rather than an old iterator, because push_back may have reallocated.
      group = std::prev(groups.end());
    }
    group->paths.push_back(path);
  }
  return groups;
}

std::vector<std::string> not_removed(const bucket_paths& asked,
                                     const std::vector<std::string>& removed) {
  // Holds views into `removed` for the length of the call; removed paths that were never asked for
  // are simply ignored.
  const std::unordered_set<std::string_view> gone(removed.begin(), removed.end());
  std::vector<std::string> left;
  for (const std::string& path : asked.paths) {
    if (!gone.contains(path)) left.push_back(asked.bucket + "/" + path);
  }
  return left;
}

std::string describe(const purge_report& report) {
  // Singular only for exactly one: 0 gives "removed 0 photos".
  std::string line = "archive purge: removed " + std::to_string(report.photos_removed) + " photo" +
                     (report.photos_removed == 1 ? "" : "s");
  if (!report.left_behind.empty()) {
    line += "; could not remove " + std::to_string(report.left_behind.size()) + ":";
    for (const std::string& object : report.left_behind) line += " " + object;
  }
  return line;
}

namespace {

// Deletes the rows in one transaction and answers the photos they leave to remove.
db::db_result<std::vector<std::pair<std::string, std::string>>> purge_rows(db::pool& database) {
  // One lease serves the whole transaction; failing to get one ends the purge before any row is
  // touched.
  db::db_result<db::lease> conn = database.acquire();
  if (!conn) return conn.failure();
  std::vector<std::pair<std::string, std::string>> photos;
  const db::db_result<nothing> done = db::in_transaction(
      *conn.value(), db::caller{"service_role"}, [&](db::connection& c) -> db::db_result<nothing> {
        // The retention is passed as text and cast to integer in SQL.
        db::db_result<db::rows> rows =
            c.exec("SELECT bucket, path FROM public.purge_archived_specimens($1::integer)",
                   {std::to_string(archive_retention_days)});
        if (!rows) return rows.failure();
        for (int i = 0; i < rows.value().count(); ++i) {
          photos.emplace_back(rows.value().value(i, 0), rows.value().value(i, 1));
        }
        return nothing{};
      });
  // Rows read inside a transaction that then failed are discarded, since photos is returned only
  // on success.
  if (!done) return done.failure();
  return photos;
}

}  // namespace

result<purge_report> purge_archived_specimens(db::pool& database, const photo_remover& remove) {
  const auto photos = purge_rows(database);
  // A database failure ends the purge before any photo is removed.
  if (!photos) return error{"cannot purge archived specimens: " + photos.failure().message};
  purge_report report;
  for (const bucket_paths& group : group_by_bucket(photos.value())) {
    // Without a remover, not_removed with an empty list turns every path of the group into
    // "bucket/path" for left_behind.
    if (!remove) {
      for (std::string& object : not_removed(group, {})) report.left_behind.push_back(object);
      continue;
    }
    const result<std::vector<std::string>> removed = remove(group);
    const std::vector<std::string> none;
    // A failed remove counts as removing nothing, so the whole group is left behind; the failure
    // is logged here, not carried in the report.
    const std::vector<std::string>& gone = removed ? removed.value() : none;
    if (!removed) {
      http::log_line("fernholt-backend: archive purge: removing photos failed: " +
                     removed.error_message());
    }
    std::vector<std::string> left = not_removed(group, gone);
    // Counted as asked minus left, so paths reported but never asked for add nothing: 5 asked, 3
    // of them reported removed, leaves 2 and counts 3.
    report.photos_removed += group.paths.size() - left.size();
    report.left_behind.insert(report.left_behind.end(), left.begin(), left.end());
  }
  return report;
}

void run_archive_purge(db::pool& database, const photo_remover& remove) {
  const result<purge_report> report = purge_archived_specimens(database, remove);
  // Logs the failure, or a summary only when something was removed or left behind; a run with
  // nothing to purge stays silent.
  if (!report) {
    http::log_line("fernholt-backend: " + report.error_message());
  } else if (report.value().photos_removed > 0 || !report.value().left_behind.empty()) {
    http::log_line("fernholt-backend: " + describe(report.value()));
  }
}

}  // namespace fernholt::jobs
