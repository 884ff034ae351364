// A launch's command line (arguments separated by NUL bytes) as the shell reads deep links in it.
#include "deep_link/deep_link.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto end = text.find('\0', start);
    arguments.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  (void)fernholt::deep_link::urls_from_arguments(arguments, "fernholt");
  return 0;
}
