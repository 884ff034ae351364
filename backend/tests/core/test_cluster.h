#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "db/cluster.h"
#include "temp_folder.h"

namespace fernholt::testing_support {

// A private PostgreSQL cluster in a temporary folder, as the backend manages its own, for tests
// that need a real database. It goes away with the object.
class test_cluster {
 public:
  test_cluster() {
    // A root test runs the server as the postgres user, which must be able to enter the folder.
    ::chmod(folder_.path().c_str(), 0755);
    auto started = db::cluster::start(folder_.path().string());
    if (started) {
      cluster_ = std::move(started).value();
    } else {
      failure_ = started.error_message();
    }
  }

  [[nodiscard]] bool running() const { return cluster_ != nullptr; }
  // Why it did not start.
  [[nodiscard]] const std::string& failure() const { return failure_; }
  [[nodiscard]] const std::string& conninfo() const { return cluster_->conninfo(); }

 private:
  temp_folder folder_;  // outlives the cluster, which stops first
  std::unique_ptr<db::cluster> cluster_;
  std::string failure_;
};

}  // namespace fernholt::testing_support
