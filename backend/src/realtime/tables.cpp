/*
 * Caches the column descriptions of each (schema, table) pair. load always queries the system
 * catalogue and then overwrites or erases the cached entry, while get returns a cached copy when
 * there is one and loads otherwise. The mutex guards only the map, so two concurrent loads of one
 * table may both run the query, and whichever finishes last is kept.
 */
#include "realtime/tables.h"

namespace fernholt::realtime {

db::db_result<std::optional<table_info>> table_catalogue::load(db::connection& conn,
                                                               const std::string& schema,
                                                               const std::string& table) {
  // Returns one row per live column, in column order, with whether it belongs to the primary key
  // and whether the table's replica identity is full.
  auto read = conn.exec(
      "SELECT a.attname, t.typname, coalesce(a.attnum = ANY (i.indkey), false), "
      "c.relreplident = 'f' "
      "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
      "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
      "JOIN pg_type t ON t.oid = a.atttypid "
      "LEFT JOIN pg_index i ON i.indrelid = c.oid AND i.indisprimary "
      "WHERE n.nspname = $1 AND c.relname = $2 AND c.relkind IN ('r', 'p') "
      "ORDER BY a.attnum",
      {schema, table});
  if (!read) return read.failure();
  const db::rows& rows = read.value();
  // When there is no such table, a stale cached entry is dropped as well.
  if (rows.count() == 0) {
    std::lock_guard lock(mutex_);
    known_.erase({schema, table});
    return std::optional<table_info>();
  }
  table_info info;
  for (int row = 0; row < rows.count(); ++row) {
    info.columns.push_back(column_info{std::string(rows.value(row, 0)),
                                       std::string(rows.value(row, 1)), rows.value(row, 2) == "t"});
  }
  info.full_old_rows = rows.value(0, 3) == "t";
  std::lock_guard lock(mutex_);
  known_[{schema, table}] = info;
  return std::optional<table_info>(std::move(info));
}

db::db_result<std::optional<table_info>> table_catalogue::get(db::connection& conn,
                                                              const std::string& schema,
                                                              const std::string& table) {
  {
    std::lock_guard lock(mutex_);
    if (const auto found = known_.find({schema, table}); found != known_.end()) {
      return std::optional<table_info>(found->second);
    }
  }
  return load(conn, schema, table);
}

}  // namespace fernholt::realtime
