#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fernholt {

// The page's entry document, which holds its router.
inline constexpr std::string_view entry_page = "/index.html";

// The files of the page's build that may answer a request, in the order they are tried. `path`
// is the percent-decoded request path, starting with "/" and without a final "/" ("" for the
// root). The path itself comes first, then with ".html", then with "/index.html", so "/about"
// finds "/about.html" and "/legal" finds "/legal/index.html". Only a path whose last segment has
// no dot then falls back to the entry page: that is one of the page's own routes, while
// "/assets/x.js" is a file, and a missing file must stay missing rather than be answered with
// the entry page under a script's type.
std::vector<std::string> page_candidates(std::string_view path);

}  // namespace fernholt
