#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "db/connection.h"
#include "realtime/change.h"

namespace fernholt::realtime {

// The columns of the tables subscribers watch, read from the catalogue when a channel joins on a
// table (so a changed table is seen at the next join) and kept for the changes that follow.
class table_catalogue {
 public:
  // Reads the table afresh; nothing when no such table exists.
  db::db_result<std::optional<table_info>> load(db::connection& conn, const std::string& schema,
                                                const std::string& table);
  // What was read last, loading it when it never was.
  db::db_result<std::optional<table_info>> get(db::connection& conn, const std::string& schema,
                                               const std::string& table);

 private:
  std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, table_info> known_;
};

}  // namespace fernholt::realtime
