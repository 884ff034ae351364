#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "common/result.h"

namespace fernholt::functions {

struct archive_entry {
  std::string name;  // a relative path with "/" between folders
  std::string content;
  bool compress = true;  // false for content that is compressed already (photos)
};

// A zip archive of the entries, in their order, each dated `modified`. Written by libzip, which
// switches to Zip64 by itself when an archive outgrows the classic format's 4 GiB. Fails on a
// repeated or empty name.
result<std::string> zip_archive(const std::vector<archive_entry>& entries,
                                std::chrono::system_clock::time_point modified);

}  // namespace fernholt::functions
