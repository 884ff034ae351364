/*
 * Keeps a fixed set of libpq connections that threads borrow through leases: acquire takes one
 * from idle_ under the mutex, and a lease's destructor hands it back through give_back, which
 * wakes one waiter.
 */
#include "db/pool.h"

namespace fernholt::db {
namespace {

db_result<std::unique_ptr<connection>> connect(const std::string& conninfo) {
  // The connection object is made even when connecting failed, so the libpq error message can be
  // read from it before it is destroyed.
  auto made = std::make_unique<connection>(PQconnectdb(conninfo.c_str()));
  if (!made->healthy()) {
    return db_error{"08001", PQerrorMessage(made->native()), "", ""};
  }
  return made;
}

}  // namespace

lease::lease(pool& owner, std::unique_ptr<connection> conn)
    : owner_(&owner), conn_(std::move(conn)) {}

// The moved-from lease keeps a null connection, so its destructor gives nothing back.
lease::lease(lease&& other) noexcept : owner_(other.owner_), conn_(std::move(other.conn_)) {}

lease::~lease() {
  if (conn_) owner_->give_back(std::move(conn_));
}

db_result<std::unique_ptr<pool>> pool::open(std::string conninfo, std::size_t size) {
  auto made = std::unique_ptr<pool>(new pool());
  made->conninfo_ = std::move(conninfo);
  for (std::size_t i = 0; i < size; ++i) {
    auto conn = connect(made->conninfo_);
    if (!conn) return conn.failure();
    made->idle_.push_back(std::move(conn).value());
  }
  return made;
}

db_result<lease> pool::acquire() {
  std::unique_ptr<connection> taken;
  {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [this] { return !idle_.empty(); });
    taken = std::move(idle_.back());
    idle_.pop_back();
  }
  // A connection that broke while idle (the server restarted) is replaced before use.
  if (!taken->healthy()) {
    auto fresh = connect(conninfo_);
    if (!fresh) {
      // The broken connection returns to the idle list so the pool keeps its size, and a later
      // acquire tries to replace it again.
      give_back(std::move(taken));
      return fresh.failure();
    }
    taken = std::move(fresh).value();
  }
  return lease(*this, std::move(taken));
}

db_result<std::unique_ptr<connection>> pool::connect_another() const { return connect(conninfo_); }

void pool::give_back(std::unique_ptr<connection> conn) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(conn));
  }
  available_.notify_one();
}

}  // namespace fernholt::db
