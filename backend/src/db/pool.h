#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "db/connection.h"

namespace fernholt::db {

class pool;

// A connection borrowed from the pool; it goes back when the lease ends (a broken one is replaced).
class lease {
 public:
  lease(pool& owner, std::unique_ptr<connection> conn);
  lease(lease&&) noexcept;
  lease& operator=(lease&&) = delete;
  lease(const lease&) = delete;
  ~lease();
  connection* operator->() const { return conn_.get(); }
  connection& operator*() const { return *conn_; }

 private:
  pool* owner_;
  std::unique_ptr<connection> conn_;
};

// A fixed number of connections to one database (a libpq connection string).
class pool {
 public:
  static db_result<std::unique_ptr<pool>> open(std::string conninfo, std::size_t size);
  // Waits for a free connection.
  db_result<lease> acquire();
  // A connection of its own to the same database, outside the pool.
  db_result<std::unique_ptr<connection>> connect_another() const;

 private:
  friend class lease;
  void give_back(std::unique_ptr<connection> conn);
  std::string conninfo_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<connection>> idle_;
};

}  // namespace fernholt::db
