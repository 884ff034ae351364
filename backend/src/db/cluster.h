#pragma once

#include <memory>
#include <string>

#include "common/result.h"

namespace fernholt::db {

// The PostgreSQL cluster the backend keeps in `<data_dir>/postgres` when no outside server is
// given: created with initdb on first start, reused later, reachable only over a Unix socket in
// its own folder. A root process runs the server as the `postgres` system user.
class cluster {
 public:
  // Creates the cluster when there is none, then starts it and waits until it accepts
  // connections. Errors name the cause and what to do about it.
  static result<std::unique_ptr<cluster>> start(const std::string& data_dir);

  // Stops the server when stop() was not called.
  ~cluster();
  cluster(const cluster&) = delete;
  cluster& operator=(const cluster&) = delete;

  [[nodiscard]] const std::string& conninfo() const { return conninfo_; }

  // Shuts the server down ("fast": open sessions are ended, work is written out).
  result<nothing> stop();

 private:
  explicit cluster(std::string directory);
  std::string directory_;
  std::string conninfo_;
  bool running_ = true;
};

}  // namespace fernholt::db
