/*
 * Checks sha256_hash_source against fixed hash sources for empty, short, multi-block,
 * zero-byte-containing and million-byte inputs, which covers padding and many compression rounds.
 */
#include "sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace fernholt::embedder {
namespace {

// Expected digests from an independent tool (openssl dgst -sha256 -binary | base64).
TEST(Sha256HashSource, MatchesKnownDigests) {
  // content is a std::string rather than a view so the case built with an explicit length keeps
  // its zero byte.
  const struct {
    std::string content;
    std::string_view hash_source;
  } cases[] = {
      {"", "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='"},
      {"abc", "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "'sha256-JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE='"},
      {std::string("nul\0byte", 8), "'sha256-qVErppAtLkHw/44FXyyO5wQaCSpT0ntRjN5qkeoPrNU='"},
      {std::string(1'000'000, 'a'), "'sha256-zcduXJkU+5KBocfihNc+Z/GAmkiklyAOBG05zMcRLNA='"},
  };
  for (const auto& [content, hash_source] : cases) {
    // Only the first 40 characters go into a failure message, which keeps the million-byte case
    // readable.
    EXPECT_EQ(sha256_hash_source(content), hash_source) << content.substr(0, 40);
  }
}

}  // namespace
}  // namespace fernholt::embedder
