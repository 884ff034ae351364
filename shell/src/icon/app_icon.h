#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <optional>
#include <vector>

#include "tray/status_notifier.h"

namespace fernholt::icon {

// The application icon compiled into the executable, decoded once at start: the window's and
// the about box's icon list, and the small sizes the tray sends to the panel.
class app_icon {
 public:
  // None when the compiled-in images cannot be decoded; the shell then runs without a tray.
  static std::optional<app_icon> load();
  app_icon(app_icon&& other) noexcept;
  app_icon& operator=(app_icon&& other) noexcept;
  app_icon(const app_icon&) = delete;
  app_icon& operator=(const app_icon&) = delete;
  ~app_icon();

  // Every size, smallest first (GTK picks the one that fits).
  [[nodiscard]] GList* window_icons() const { return sizes_; }
  [[nodiscard]] GdkPixbuf* largest() const;
  [[nodiscard]] std::vector<tray::icon_pixmap> tray_pixmaps() const;

 private:
  explicit app_icon(GList* sizes) : sizes_(sizes) {}
  GList* sizes_;
};

}  // namespace fernholt::icon
