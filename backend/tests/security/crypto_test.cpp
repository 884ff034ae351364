/*
 * Checks SHA-256 and HMAC-SHA-256 against fixed published digests, and checks that threads hashing
 * at the same time each get the right answer.
 */
#include "security/crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace fernholt::security {
namespace {

// Renders raw digest bytes as lowercase hex, two digits per byte with the high nibble first, so a
// byte 0xb0 becomes "b0" and a 32-byte digest becomes 64 characters to compare with the expected
// text.
std::string hex(std::string_view bytes) {
  static constexpr std::string_view digits = "0123456789abcdef";
  std::string text;
  for (const char byte : bytes) {
    // The cast keeps bytes of 0x80 and above from turning negative, which would index outside the
    // digit table after the shift.
    const auto value = static_cast<unsigned char>(byte);
    text += digits[value >> 4];
    text += digits[value & 15];
  }
  return text;
}

struct mac_case {
  std::string key;
  std::string data;
  std::string expected;
};

// RFC 4231's vectors: a short key, a key shorter than the data, and keys longer than the
// 64-byte block (hashed first).
TEST(Crypto, HmacSha256MatchesThePublishedVectors) {
  const std::vector<mac_case> cases = {
      {std::string(20, '\x0b'), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {std::string(131, '\xaa'),
       "This is a test using a larger than block-size key and a larger than block-size data. The "
       "key needs to be hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  // The data text is streamed into a failure so the report names the vector that differed.
  for (const auto& each : cases) {
    EXPECT_EQ(hex(hmac_sha256(each.key, each.data)), each.expected) << each.data;
  }
}

TEST(Crypto, Sha256MatchesThePublishedVectors) {
  EXPECT_EQ(hex(sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(hex(sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// Each thread keeps its own digest context; concurrent use must not mix their states.
TEST(Crypto, ThreadsComputeIndependently) {
  // The expected hex is computed once, before any thread starts, and is then only read by the
  // threads.
  const std::string expected = hex(hmac_sha256("Jefe", "what do ya want for nothing?"));
  std::vector<std::thread> threads;
  // Each thread counts into its own slot, so no two threads write the same element and no lock is
  // needed.
  std::vector<int> mismatches(4, 0);
  for (std::size_t t = 0; t < mismatches.size(); ++t) {
    // The index is captured by value so each thread keeps its own slot; the vectors are captured
    // by reference and stay alive because every thread is joined below.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        if (hex(hmac_sha256("Jefe", "what do ya want for nothing?")) != expected) ++mismatches[t];
      }
    });
  }
  // Joining before reading the counts makes each thread's writes visible and finished.
  for (auto& thread : threads) thread.join();
  for (const int count : mismatches) EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace fernholt::security
