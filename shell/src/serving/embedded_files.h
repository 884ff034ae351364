#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fernholt::serving {

// One file of the page's exported build, as compiled into the executable.
struct embedded_file {
  std::string_view path;                // as the page requests it, starting with "/"
  std::span<const std::uint8_t> bytes;  // Brotli-compressed content
  // A ".br" twin shares its original's bytes and is served as stored, without decompressing.
  bool precompressed_twin;
  std::span<const std::string_view> inline_script_hashes;  // HTML documents only
};

struct embedded_table {
  std::span<const embedded_file> files;             // sorted by path, for binary search
  std::span<const std::string_view> script_hashes;  // one per embedded ".js", in hash-source form

  [[nodiscard]] const embedded_file* find(std::string_view path) const;
};

// The table generated at build time by tools/embedder from the page's build.
const embedded_table& embedded_files();

}  // namespace fernholt::serving
