#include "release/decode_utf8.h"

#include <glib.h>

namespace fernholt::release {

std::string decode_utf8_lossy(std::string_view bytes) {
  constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";
  if (bytes.starts_with(byte_order_mark)) {
    bytes.remove_prefix(byte_order_mark.size());
  }
  std::string text;
  text.reserve(bytes.size());
  // GLib would replace a NUL as if it were invalid, so each NUL-free run is repaired on its own.
  for (;;) {
    const auto nul = bytes.find('\0');
    const auto run = bytes.substr(0, nul);
    if (!run.empty()) {
      g_autofree gchar* valid = g_utf8_make_valid(run.data(), static_cast<gssize>(run.size()));
      text += valid;
    }
    if (nul == std::string_view::npos) {
      return text;
    }
    text += '\0';
    bytes.remove_prefix(nul + 1);
  }
}

}  // namespace fernholt::release
