/*
 * Takes the SHA-256 digest of some bytes with GLib and returns it in 'sha256-<base64>' form. The
 * two deleters let unique_ptr hand the checksum and the encoded string back to GLib's own free
 * functions on every path out.
 */
#include "sha256.h"

#include <glib.h>

#include <array>
#include <memory>

namespace fernholt::embedder {

namespace {

struct checksum_deleter {
  void operator()(GChecksum* checksum) const { g_checksum_free(checksum); }
};

struct g_free_deleter {
  void operator()(gchar* text) const { g_free(text); }
};

}  // namespace

std::string sha256_hash_source(std::string_view content) {
  const std::unique_ptr<GChecksum, checksum_deleter> checksum(g_checksum_new(G_CHECKSUM_SHA256));
  g_checksum_update(checksum.get(), reinterpret_cast<const guchar*>(content.data()),
                    static_cast<gssize>(content.size()));
  std::array<guint8, 32> digest{};
  // length goes in as the buffer's capacity of 32 bytes and comes back as the number of digest
  // bytes written.
  gsize length = digest.size();
  g_checksum_get_digest(checksum.get(), digest.data(), &length);
  const std::unique_ptr<gchar, g_free_deleter> base64(g_base64_encode(digest.data(), length));
  // The single quotes belong to the returned text, so the result can go into a policy as it
  // stands.
  return "'sha256-" + std::string(base64.get()) + "'";
}

}  // namespace fernholt::embedder
