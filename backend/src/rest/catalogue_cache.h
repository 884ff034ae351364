#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "db/connection.h"
#include "rest/catalogue.h"

namespace fernholt::rest {

// The catalogue shared by all requests. It is read again when it is older than `max_age`, when a
// request names something it does not hold (the schema may have changed since), and after a
// statement failed because of an undefined object. Only a load touches the database: the loader
// leases a connection for it, so that planning with the catalogue at hand needs none.
class catalogue_cache {
 public:
  using loader = std::function<db::db_result<catalogue>()>;

  catalogue_cache(loader load, std::chrono::milliseconds max_age,
                  std::chrono::milliseconds min_interval);

  // The catalogue when it serves as it is (loaded, not grown old, not marked stale); null when it
  // must be loaded first. Never waits for a load.
  std::shared_ptr<const catalogue> at_hand();

  // The catalogue, loaded first when at_hand() has none.
  db::db_result<std::shared_ptr<const catalogue>> current();

  // A catalogue newer than `seen`: one that another request loaded meanwhile, or a fresh load.
  // Loads are at least `min_interval` apart (a request waits for its turn), so requests that name
  // unknown tables cannot keep the database busy reading pg_catalog.
  db::db_result<std::shared_ptr<const catalogue>> refresh(const catalogue& seen);

  // The next request loads the catalogue again.
  void invalidate();

 private:
  db::db_result<std::shared_ptr<const catalogue>> load_locked();

  loader load_;
  std::chrono::milliseconds max_age_;
  std::chrono::milliseconds min_interval_;
  std::mutex loading_;  // held for a whole load: one at a time
  std::mutex state_;    // guards the members below
  std::shared_ptr<const catalogue> current_;
  unsigned long generation_ = 0;
  bool stale_ = false;
};

}  // namespace fernholt::rest
