#pragma once

#include <string_view>

namespace fernholt {

// The type a served body is sent with. The body's own signature decides first (images, fonts,
// archives, media), except for paths ending in ".svg", whose text could pass for anything;
// otherwise the extension of the requested path decides, and a path the table does not know
// by extension (the page's routes among them) is HTML.
std::string_view content_type(std::string_view requested_path, std::string_view body);

}  // namespace fernholt
