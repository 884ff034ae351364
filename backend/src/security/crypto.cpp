#include "security/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "security/base64url.h"

namespace fernholt::security {

std::string random_token(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
    // Without randomness no secret can be issued safely; the request fails as a whole.
    throw std::runtime_error("the system's random generator failed");
  }
  return base64url_encode(
      std::string_view(reinterpret_cast<const char*>(buffer.data()), buffer.size()));
}

namespace {

constexpr std::size_t sha256_block = 64;
constexpr std::size_t sha256_size = 32;

// OpenSSL 3's one-shot SHA256() and HMAC() look the algorithm up in the provider store on every
// call, under locks that all threads share; every request verifies or signs a token, so the
// digest is fetched once and each thread keeps its own context.
const EVP_MD* sha256_algorithm() {
  static EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  if (fetched == nullptr) throw std::runtime_error("OpenSSL offers no SHA-256");
  return fetched;
}

struct digest_context_free {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

EVP_MD_CTX* thread_context() {
  thread_local const std::unique_ptr<EVP_MD_CTX, digest_context_free> context(EVP_MD_CTX_new());
  if (!context) throw std::runtime_error("out of memory for a digest context");
  return context.get();
}

// SHA-256 over the concatenation of the parts.
template <std::size_t N>
std::string sha256_of(const std::array<std::string_view, N>& parts) {
  EVP_MD_CTX* context = thread_context();
  std::string digest(sha256_size, '\0');
  unsigned int length = 0;
  bool done = EVP_DigestInit_ex(context, sha256_algorithm(), nullptr) == 1;
  for (const std::string_view part : parts) {
    done = done && EVP_DigestUpdate(context, part.data(), part.size()) == 1;
  }
  done = done &&
         EVP_DigestFinal_ex(context, reinterpret_cast<unsigned char*>(digest.data()), &length) == 1;
  if (!done || length != sha256_size) throw std::runtime_error("SHA-256 failed");
  return digest;
}

}  // namespace

std::string sha256(std::string_view data) { return sha256_of(std::array{data}); }

// HMAC as RFC 2104 defines it, over the digest above.
std::string hmac_sha256(std::string_view key, std::string_view data) {
  std::string block_key = key.size() > sha256_block ? sha256(key) : std::string(key);
  block_key.resize(sha256_block, '\0');
  std::string inner_pad(sha256_block, '\0');
  std::string outer_pad(sha256_block, '\0');
  for (std::size_t i = 0; i < sha256_block; ++i) {
    inner_pad[i] = static_cast<char>(block_key[i] ^ 0x36);
    outer_pad[i] = static_cast<char>(block_key[i] ^ 0x5c);
  }
  OPENSSL_cleanse(block_key.data(), block_key.size());
  const std::string inner = sha256_of(std::array<std::string_view, 2>{inner_pad, data});
  std::string mac = sha256_of(std::array<std::string_view, 2>{outer_pad, inner});
  OPENSSL_cleanse(inner_pad.data(), inner_pad.size());
  OPENSSL_cleanse(outer_pad.data(), outer_pad.size());
  return mac;
}

std::string secret_digest(std::string_view secret) {
  static constexpr std::string_view hex = "0123456789abcdef";
  const std::string digest = sha256(secret);
  std::string text;
  text.reserve(digest.size() * 2);
  for (const char byte : digest) {
    const auto value = static_cast<unsigned char>(byte);
    text += hex[value >> 4];
    text += hex[value & 15];
  }
  return text;
}

bool equal_constant_time(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace fernholt::security
