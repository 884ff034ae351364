#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "db/server_watch.h"

namespace fernholt::db {

// The PostgreSQL cluster the backend keeps in `<data_dir>/postgres` when no outside server is
// given: created with initdb on first start, reused later, reachable only over a Unix socket in
// its own folder. A root process runs the server as the `postgres` system user.
class cluster {
 public:
  // Creates the cluster when there is none, then starts it and waits until it accepts
  // connections. A server still running on the cluster was left by a backend that died (the
  // caller holds the data directory's lock, so no live backend owns it): it is stopped first.
  // Errors name the cause and what to do about it.
  static result<std::unique_ptr<cluster>> start(const std::string& data_dir);

  // Stops the server when stop() was not called.
  ~cluster();
  cluster(const cluster&) = delete;
  cluster& operator=(const cluster&) = delete;

  [[nodiscard]] const std::string& conninfo() const { return conninfo_; }

  // What the start did that the log should tell (a server taken over, a watcher that could not
  // start).
  [[nodiscard]] const std::vector<std::string>& notices() const { return notices_; }

  // Shuts the server down ("fast": open sessions are ended, work is written out).
  result<nothing> stop();

 private:
  cluster(std::string directory, std::optional<server_watch> watch,
          std::vector<std::string> notices);
  std::string directory_;
  std::string conninfo_;
  std::optional<server_watch> watch_;
  std::vector<std::string> notices_;
  bool running_ = true;
};

}  // namespace fernholt::db
