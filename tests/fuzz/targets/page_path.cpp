// A page request's path as the shell's scheme and the backend's site serve it: decoded as paths
// are, then the files that may answer it; and the same text as posted forms and stored-object
// addresses decode it, where decoding must round-trip through encoding.
#include "common/page_path.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/url_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fernholt;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto path = url::percent_decode(text, url::lenient);
  if (path) (void)page_candidates(*path);
  for (const auto rules : {url::strict_form, url::strict}) {
    const auto decoded = url::percent_decode(text, rules);
    if (!decoded) continue;
    // Whatever decodes, encoded again, must decode back to itself.
    const auto again = url::percent_decode(url::percent_encode(*decoded), rules);
    if (!again || *again != *decoded) std::abort();
  }
  (void)url::split_query(text, url::strict_form);
  return 0;
}
