#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "serving/embedded_files.h"

namespace fernholt::serving::fixtures {

struct fixture_file {
  std::string path;
  std::string content;
  std::vector<std::string> inline_script_hashes = {};
};

// A table shaped like the generated one: real Brotli-compressed bytes, sorted by path, and a
// ".br" twin sharing the bytes of every script.
class fixture_table {
 public:
  fixture_table(std::vector<fixture_file> files, std::vector<std::string> script_hashes);
  fixture_table(const fixture_table&) = delete;
  fixture_table& operator=(const fixture_table&) = delete;

  [[nodiscard]] const embedded_table& table() const { return table_; }

 private:
  std::vector<fixture_file> sources_;
  std::vector<std::vector<std::uint8_t>> compressed_;
  std::vector<std::string> twin_paths_;
  std::vector<std::vector<std::string_view>> inline_hash_views_;
  std::vector<std::string> script_hashes_;
  std::vector<std::string_view> script_hash_views_;
  std::vector<embedded_file> files_;
  embedded_table table_;
};

std::vector<std::uint8_t> brotli_compress(std::string_view content);

}  // namespace fernholt::serving::fixtures
