/*
 * Round-trips content through the fixture compressor and brotli_decompress. It then feeds in
 * damaged streams, and each one must fail with a message that starts with "brotli: ".
 */
#include "serving/brotli_decode.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture_table.h"

namespace fernholt::serving {
namespace {

std::string mixed_content(std::size_t size) {
  std::string content;
  for (std::size_t i = 0; content.size() < size; ++i) {
    content += "line " + std::to_string(i * 7919 % 10007) + "\n";
  }
  content.resize(size);
  return content;
}

TEST(BrotliDecompress, RestoresContentOfEverySize) {
  for (const std::string& content : {std::string(), std::string("a"), mixed_content(1 << 20)}) {
    const auto restored = brotli_decompress(fixtures::brotli_compress(content));
    ASSERT_TRUE(restored) << restored.error_message();
    EXPECT_EQ(restored.value(), content);
  }
}

TEST(BrotliDecompress, RejectsDamagedStreams) {
  const std::vector<std::uint8_t> good = fixtures::brotli_compress(mixed_content(50'000));

  std::vector<std::uint8_t> truncated(good.begin(),
                                      good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  // A complete stream with one extra byte after it must be rejected, just as a stream cut in half
  // or one with a changed first byte is.
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0);
  std::vector<std::uint8_t> corrupt = good;
  corrupt[0] = 0xff;

  const struct {
    std::string_view name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"truncated", truncated},
      {"trailing byte", trailing},
      {"corrupt header", corrupt},
      {"not brotli", {'h', 'e', 'l', 'l', 'o'}},
  };
  for (const auto& [name, bytes] : cases) {
    const auto restored = brotli_decompress(bytes);
    ASSERT_FALSE(restored) << name;
    EXPECT_TRUE(restored.error_message().starts_with("brotli: ")) << name;
  }
}

}  // namespace
}  // namespace fernholt::serving
