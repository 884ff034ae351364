/*
 * Turns a page build folder into three generated files: a blob of every file's brotli bytes laid
 * end to end, assembly that includes that blob, and C++ source describing the table of entries. It
 * lists and reads the files, compresses them in parallel, then concatenates the results in listing
 * order. build_model computes offsets from the compressed sizes in that same order, so each
 * entry's offset and size point at its own bytes in the blob.
 */
#include "embed.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "codegen.h"
#include "compress.h"
#include "dist_files.h"
#include "inline_scripts.h"
#include "sha256.h"

namespace fernholt::embedder {

namespace fs = std::filesystem;

namespace {

// Stops at the first file that cannot be read and returns that file's error.
result<std::vector<std::string>> read_all(const std::vector<dist_file>& files) {
  std::vector<std::string> contents;
  contents.reserve(files.size());
  for (const dist_file& file : files) {
    result<std::string> content = read_file(file.source);
    if (!content) {
      return error{content.error_message()};
    }
    contents.push_back(std::move(content).value());
  }
  return contents;
}

// Every file gets an entry over its stretch of the blob; a script gets a second one, its ".br"
// twin, over the same stretch.
result<table_model> build_model(const std::vector<dist_file>& files,
                                const std::vector<std::string>& contents,
                                const std::vector<std::size_t>& compressed_sizes) {
  // Worked example: listed files "/a.js" (compressing to 100 bytes) and "/index.html" (40 bytes)
  // give "/a.js" at 0+100, "/a.js.br" at 0+100 as a twin, and "/index.html" at 100+40, for a
  // blob_size of 140.
  table_model model{.entries = {}, .script_hashes = {}, .blob_size = 0};
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i].path;
    const std::size_t size = compressed_sizes[i];
    model.entries.push_back({.path = path,
                             .offset = model.blob_size,
                             .size = size,
                             .precompressed_twin = false,
                             .inline_script_hashes = path.ends_with(".html")
                                                         ? inline_script_hashes(contents[i])
                                                         : std::vector<std::string>{}});
    if (path.ends_with(".js")) {
      model.entries.push_back({.path = path + ".br",
                               .offset = model.blob_size,
                               .size = size,
                               .precompressed_twin = true,
                               .inline_script_hashes = {}});
      // Only ".js" files contribute hashes, taken from their uncompressed source, in listing
      // order.
      model.script_hashes.push_back(sha256_hash_source(contents[i]));
    }
    model.blob_size += size;
  }
  // Re-sorted because twins were appended right after their scripts, which breaks path order, and
  // codegen's model promises entries sorted by path.
  std::sort(model.entries.begin(), model.entries.end(),
            [](const table_entry& a, const table_entry& b) { return a.path < b.path; });
  // After sorting, equal paths are adjacent, so one scan finds a build file such as "x.js.br" that
  // collides with the twin made for "x.js".
  const auto twice = std::adjacent_find(
      model.entries.begin(), model.entries.end(),
      [](const table_entry& a, const table_entry& b) { return a.path == b.path; });
  if (twice != model.entries.end()) {
    return error{"the build holds " + twice->path + " besides the twin made for its script"};
  }
  return model;
}

}  // namespace

result<embed_summary> embed(const fs::path& dist, const fs::path& out) {
  const result<std::vector<dist_file>> files = list_dist_files(dist);
  if (!files) {
    return error{files.error_message()};
  }
  const result<std::vector<std::string>> contents = read_all(files.value());
  if (!contents) {
    return error{contents.error_message()};
  }

  std::vector<std::optional<std::string>> compressed = brotli_compress_all(contents.value());
  std::string blob;
  std::vector<std::size_t> compressed_sizes;
  embed_summary summary{
      .files = files.value().size(), .entries = 0, .raw_bytes = 0, .compressed_bytes = 0};
  // Appends the pieces in listing order, the same order build_model uses to assign offsets.
  for (std::size_t i = 0; i < compressed.size(); ++i) {
    if (!compressed[i]) {
      return error{"brotli cannot compress " + files.value()[i].source.string()};
    }
    blob += *compressed[i];
    compressed_sizes.push_back(compressed[i]->size());
    summary.raw_bytes += contents.value()[i].size();
  }
  // Twins share their script's bytes, so the compressed total counts each file once; it is taken
  // here before blob is moved into outputs below.
  summary.compressed_bytes = blob.size();

  const result<table_model> model = build_model(files.value(), contents.value(), compressed_sizes);
  if (!model) {
    return error{model.error_message()};
  }
  // Counts every entry in the model, including the twins, so it can exceed the file count.
  summary.entries = model.value().entries.size();

  // The assembler resolves ".incbin" against its own working folder, so the path is absolute.
  std::error_code code;
  const fs::path blob_file = fs::absolute(out / "embedded_files.bin", code);
  if (code) {
    return error{"cannot resolve " + out.string() + ": " + code.message()};
  }
  // The assembly refers to blob_file by its absolute path, so both must be derived from the same
  // value.
  const std::pair<fs::path, std::string> outputs[] = {
      {blob_file, std::move(blob)},
      {out / "embedded_files.S", generate_assembly(blob_file)},
      {out / "embedded_files.cpp", generate_table_source(model.value())},
  };
  // Writes stop at the first failure, so files written before it stay in place.
  for (const auto& [file, content] : outputs) {
    const result<bool> written = write_if_changed(file, content);
    if (!written) {
      return error{written.error_message()};
    }
  }
  return summary;
}

// One line for the build log that sums up the embed_summary's file and entry counts and its raw
// and compressed byte totals.
std::string describe(const embed_summary& summary) {
  return "fernholt-embed: " + std::to_string(summary.files) + " files (" +
         std::to_string(summary.entries) + " table entries with the .br twins), " +
         std::to_string(summary.raw_bytes) + " raw bytes, " +
         std::to_string(summary.compressed_bytes) + " compressed bytes";
}

}  // namespace fernholt::embedder
