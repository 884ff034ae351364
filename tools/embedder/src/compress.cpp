/*
 * Compresses many contents at brotli's top quality across threads, each into its own slot of the
 * result. A shared atomic counter hands out indices, so each content is compressed exactly once
 * and results keep the input order.
 */
#include "compress.h"

#include <brotli/encode.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

namespace fernholt::embedder {

namespace {

std::optional<std::string> brotli_compress(const std::string& content) {
  // The encoder's worst-case bound sizes the buffer; the same variable then receives the actual
  // compressed length.
  std::size_t size = BrotliEncoderMaxCompressedSize(content.size());
  std::string compressed(size, '\0');
  const BROTLI_BOOL done =
      BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                            content.size(), reinterpret_cast<const std::uint8_t*>(content.data()),
                            &size, reinterpret_cast<std::uint8_t*>(compressed.data()));
  if (done != BROTLI_TRUE) {
    return std::nullopt;
  }
  // Shrinks the buffer from the worst-case bound to the bytes the encoder actually wrote.
  compressed.resize(size);
  return compressed;
}

}  // namespace

std::vector<std::optional<std::string>> brotli_compress_all(
    const std::vector<std::string>& contents) {
  std::vector<std::optional<std::string>> compressed(contents.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // next++ hands each index to exactly one thread, so no two threads ever write the same slot
    // and the slots need no lock.
    for (std::size_t i = next++; i < contents.size(); i = next++) {
      compressed[i] = brotli_compress(contents[i]);
    }
  };
  // hardware_concurrency() may report 0, and there may be no contents, so the max keeps at least
  // one worker. There are never more workers than contents.
  const std::size_t workers = std::max<std::size_t>(
      1, std::min<std::size_t>(std::thread::hardware_concurrency(), contents.size()));
  std::vector<std::jthread> helpers;
  for (std::size_t i = 1; i < workers; ++i) {
    helpers.emplace_back(work);
  }
  // The calling thread works too, so the helper count is one less than the worker count.
  work();
  // Clearing the jthreads joins them, so every slot is filled before the vector is returned.
  helpers.clear();
  return compressed;
}

}  // namespace fernholt::embedder
