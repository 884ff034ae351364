/*
 * Repacks GdkPixbuf RGB or RGBA rows into tightly packed ARGB bytes, stepping over each row's
 * padding.
 */
#include "tray/icon_pixels.h"

namespace fernholt::tray {

std::vector<std::uint8_t> argb32_from_pixbuf_rows(const std::uint8_t* pixels, int width, int height,
                                                  int row_stride, int channels) {
  std::vector<std::uint8_t> argb;
  // Non-positive sizes, or a channel count other than 3 or 4, give an empty vector.
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return argb;
  argb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * row_stride;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x) * channels;
      // Alpha comes first. RGBA bytes 10,20,30,40 become 40,10,20,30; an RGB pixel gets 0xff in
      // front.
      argb.push_back(channels == 4 ? pixel[3] : 0xff);
      argb.push_back(pixel[0]);
      argb.push_back(pixel[1]);
      argb.push_back(pixel[2]);
    }
  }
  return argb;
}

}  // namespace fernholt::tray
