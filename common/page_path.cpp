#include "common/page_path.h"

namespace fernholt {

std::vector<std::string> page_candidates(std::string_view path) {
  std::vector<std::string> candidates;
  if (!path.empty()) {
    const std::string own(path);
    candidates = {own, own + ".html", own + "/index.html"};
  }
  // With no "/" at all, rfind's npos + 1 wraps to 0: the whole path is the last segment.
  const std::string_view last = path.substr(path.rfind('/') + 1);
  if (last.find('.') == std::string_view::npos) {
    candidates.emplace_back(entry_page);
  }
  return candidates;
}

}  // namespace fernholt
