#pragma once

#include <string>

#include "common/result.h"

namespace fernholt::app {

// Makes the data directory usable: created when missing (mode 0700), with a `secrets` folder
// only we can read. When a root backend keeps its cluster there, a root-owned 0700 data directory
// becomes 0710 with the postgres group, so that the server may pass through to its own folder.
result<nothing> prepare_data_dir(const std::string& path, bool holds_managed_cluster);

// Held for the life of the process so that two backends never share one data directory.
class data_dir_lock {
 public:
  static result<data_dir_lock> take(const std::string& data_dir);
  data_dir_lock(data_dir_lock&& other) noexcept;
  data_dir_lock& operator=(data_dir_lock&&) = delete;
  data_dir_lock(const data_dir_lock&) = delete;
  ~data_dir_lock();

 private:
  explicit data_dir_lock(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
};

}  // namespace fernholt::app
