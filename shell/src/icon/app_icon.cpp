/*
 * Decodes the eight compiled-in icon sizes into one ascending GList of pixbufs, which the icon
 * owns and unrefs on destruction. The window takes the whole list, largest() takes its last entry,
 * and the tray takes only the sizes up to 64, converted to ARGB32 pixmaps.
 */
#include "icon/app_icon.h"

#include <array>
#include <string>
#include <utility>

#include "tray/icon_pixels.h"

namespace fernholt::icon {
namespace {

// Must stay ascending: largest() takes the last element, and tray_pixmaps() stops at the first
// size above 64, so it yields 16 to 64.
constexpr std::array<int, 8> compiled_sizes = {16, 24, 32, 48, 64, 128, 256, 512};
// Panels draw tray icons at 16 to 48 pixels (more on high-density screens); larger images only
// make every property read heavier.
constexpr int largest_tray_size = 64;

}  // namespace

std::optional<app_icon> app_icon::load() {
  GList* sizes = nullptr;
  for (int size : compiled_sizes) {
    const std::string path = "/app/fernholt/icons/" + std::to_string(size) + ".png";
    GdkPixbuf* image = gdk_pixbuf_new_from_resource(path.c_str(), nullptr);
    if (image == nullptr) {
      // All or nothing: the images decoded so far are released before giving up.
      g_list_free_full(sizes, g_object_unref);
      return std::nullopt;
    }
    sizes = g_list_append(sizes, image);
  }
  return app_icon(sizes);
}

app_icon::app_icon(app_icon&& other) noexcept : sizes_(other.sizes_) { other.sizes_ = nullptr; }

app_icon& app_icon::operator=(app_icon&& other) noexcept {
  // Swapping hands this icon's old list to other, whose destructor frees it.
  std::swap(sizes_, other.sizes_);
  return *this;
}

app_icon::~app_icon() { g_list_free_full(sizes_, g_object_unref); }

GdkPixbuf* app_icon::largest() const { return GDK_PIXBUF(g_list_last(sizes_)->data); }

std::vector<tray::icon_pixmap> app_icon::tray_pixmaps() const {
  std::vector<tray::icon_pixmap> pixmaps;
  for (GList* size = sizes_; size != nullptr; size = size->next) {
    auto* image = GDK_PIXBUF(size->data);
    const int width = gdk_pixbuf_get_width(image);
    if (width > largest_tray_size) break;
    const int height = gdk_pixbuf_get_height(image);
    pixmaps.push_back({width, height,
                       tray::argb32_from_pixbuf_rows(gdk_pixbuf_read_pixels(image), width, height,
                                                     gdk_pixbuf_get_rowstride(image),
                                                     gdk_pixbuf_get_n_channels(image))});
  }
  return pixmaps;
}

}  // namespace fernholt::icon
