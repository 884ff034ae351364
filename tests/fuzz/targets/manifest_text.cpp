// The release manifest as the shell receives it: the response's head and body length judged
// before anything is read, then the bytes decoded to the text handed to the page. Whatever the
// bytes, the text is valid UTF-8 (checked by our own validator, not GLib's repair), and bytes
// that already were such text, without a byte order mark, pass unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "common/utf8.h"
#include "release/decode_utf8.h"
#include "release/manifest_response.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fernholt::release;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (size >= 12) {
    unsigned status = 0;
    std::int64_t length = 0;
    std::memcpy(&status, data, sizeof status);
    std::memcpy(&length, data + 4, sizeof length);
    const auto declared = (status & 1U) != 0 ? std::optional<std::int64_t>(length) : std::nullopt;
    const bool head_passes = static_cast<bool>(check_manifest_head(status % 600, declared));
    if (head_passes && declared && *declared > largest_manifest_bytes) std::abort();
    (void)check_manifest_body(size, declared);
  }
  const std::string text = decode_utf8_lossy(bytes);
  if (!fernholt::is_valid_utf8(text)) std::abort();
  const bool already_text = fernholt::is_valid_utf8(bytes) && !bytes.starts_with("\xEF\xBB\xBF");
  if (already_text && text != bytes) std::abort();
  return 0;
}
