#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fernholt::tray {

// StatusNotifierItem wants ARGB32 in network byte order; GdkPixbuf hands out rows of RGB or
// RGBA bytes, each row padded to `row_stride`. Pixels without alpha are opaque.
std::vector<std::uint8_t> argb32_from_pixbuf_rows(const std::uint8_t* pixels, int width, int height,
                                                  int row_stride, int channels);

}  // namespace fernholt::tray
