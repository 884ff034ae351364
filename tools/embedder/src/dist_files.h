#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/result.h"

namespace fernholt::embedder {

struct dist_file {
  std::string path;  // as the page requests it: "/" and the path below the build's folder
  std::filesystem::path source;
};

// Every regular file below the folder, sorted by path so that the same build always gives
// the same output.
result<std::vector<dist_file>> list_dist_files(const std::filesystem::path& dist);

result<std::string> read_file(const std::filesystem::path& file);

// Writes the file only when its content differs, and then through a temporary file and a
// rename, so an unchanged page build leaves every timestamp alone and an interrupted run never
// leaves a half-written file behind. True when the file was written.
result<bool> write_if_changed(const std::filesystem::path& file, std::string_view content);

}  // namespace fernholt::embedder
