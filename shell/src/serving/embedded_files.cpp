/*
 * Finds an embedded file by exact path through a binary search, which relies on the table's
 * entries being sorted by path.
 */
#include "serving/embedded_files.h"

#include <algorithm>

namespace fernholt::serving {

const embedded_file* embedded_table::find(std::string_view path) const {
  const auto found = std::lower_bound(
      files.begin(), files.end(), path,
      [](const embedded_file& file, std::string_view wanted) { return file.path < wanted; });
  if (found == files.end() || found->path != path) {
    return nullptr;
  }
  return &*found;
}

}  // namespace fernholt::serving
