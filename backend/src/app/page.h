#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "http/router.h"

namespace fernholt::app {

// Whether a path belongs to one of the backend's services (/auth/v1, /rest/v1, ...): those never
// fall back to the page, so a wrong address there is a 404 a client can see.
bool is_service_path(std::string_view path);

// The file of the page's build that answers a request path (already percent-decoded): the first
// of its page candidates (common/page_path.h) that exists, as the shell serves the page, so the
// page's own routes reach its router while a missing asset ("/assets/x.js") stays missing. No
// path leaves the root.
std::optional<std::filesystem::path> page_file(const std::filesystem::path& root,
                                               std::string_view request_path);

// GET (and HEAD) of every path outside the services, from the page's build in `page_dir`. Added
// last: it matches everything the other routes leave.
void add_page_routes(http::router& routes, const std::string& page_dir);

}  // namespace fernholt::app
