#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/result.h"

namespace fernholt::embedder {

struct embed_summary {
  std::size_t files;    // of the page's build
  std::size_t entries;  // in the table, ".br" twins included
  std::uintmax_t raw_bytes;
  std::uintmax_t compressed_bytes;
};

// Turns the page's exported build into embedded_files.bin, embedded_files.S and
// embedded_files.cpp in the output folder, rewriting only the files whose content changed.
result<embed_summary> embed(const std::filesystem::path& dist, const std::filesystem::path& out);

std::string describe(const embed_summary& summary);

}  // namespace fernholt::embedder
