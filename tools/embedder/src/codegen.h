#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fernholt::embedder {

struct table_entry {
  std::string path;
  std::size_t offset;  // into the blob of all compressed files
  std::size_t size;
  bool precompressed_twin;
  std::vector<std::string> inline_script_hashes;
};

struct table_model {
  std::vector<table_entry> entries;  // sorted by path
  std::vector<std::string> script_hashes;
  std::size_t blob_size;
};

// The C++ source that defines fernholt::serving::embedded_files(). The bytes stay in the blob
// that the assembly brings in, so the source is small and compiles quickly whatever the size
// of the page.
std::string generate_table_source(const table_model& model);

// The assembly that places the blob in a read-only section of its own, ".fernholt_files", so
// that its share of the executable can be measured and told apart from the code.
std::string generate_assembly(const std::filesystem::path& blob_file);

// A double-quoted literal that both C++ and the assembler read back as exactly these bytes.
std::string quoted_literal(std::string_view bytes);

}  // namespace fernholt::embedder
