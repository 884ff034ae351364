/*
 * Builds an embedded_table for tests from plain files. Each file's content is Brotli-compressed.
 * Each ".js" path gains a ".br" entry that shares the same compressed bytes. The entries are
 * sorted by path, and the table refers into the object's own vectors.
 */
#include "fixture_table.h"

#include <brotli/encode.h>

#include <algorithm>
#include <stdexcept>

namespace fernholt::serving::fixtures {

std::vector<std::uint8_t> brotli_compress(std::string_view content) {
  // The buffer starts at the encoder's worst-case size and is then shrunk to the length the
  // encoder wrote back into size.
  std::size_t size = BrotliEncoderMaxCompressedSize(content.size());
  std::vector<std::uint8_t> compressed(size);
  if (BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                            content.size(), reinterpret_cast<const std::uint8_t*>(content.data()),
                            &size, compressed.data()) != BROTLI_TRUE) {
    throw std::runtime_error("brotli cannot compress the fixture");
  }
  compressed.resize(size);
  return compressed;
}

fixture_table::fixture_table(std::vector<fixture_file> files,
                             std::vector<std::string> script_hashes)
    : sources_(std::move(files)), script_hashes_(std::move(script_hashes)) {
  // Everything the views point into is complete before the first view is taken.
  for (const fixture_file& file : sources_) {
    compressed_.push_back(brotli_compress(file.content));
    inline_hash_views_.emplace_back(file.inline_script_hashes.begin(),
                                    file.inline_script_hashes.end());
    if (file.path.ends_with(".js")) {
      twin_paths_.push_back(file.path + ".br");
    }
  }
  script_hash_views_.assign(script_hashes_.begin(), script_hashes_.end());

  // twin_paths_ holds one path per .js source, in source order, so this iterator stays in step
  // with the loop below.
  auto twin_path = twin_paths_.begin();
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    files_.push_back({sources_[i].path, compressed_[i], false, inline_hash_views_[i]});
    if (sources_[i].path.ends_with(".js")) {
      files_.push_back({*twin_path++, compressed_[i], true, {}});
    }
  }
  // Each ".br" twin sorts directly after its script, because "x.js" is a prefix of "x.js.br".
  std::sort(files_.begin(), files_.end(),
            [](const embedded_file& a, const embedded_file& b) { return a.path < b.path; });
  table_ = embedded_table{files_, script_hash_views_};
}

}  // namespace fernholt::serving::fixtures
