#pragma once

#include <string>
#include <string_view>

#include "bridge/window_theme.h"

namespace fernholt::window {

// The last theme the page chose, kept in a file of the shell's data directory so that the next
// start paints the window in it before the page has loaded (no light flash in dark mode).
class remembered_theme {
 public:
  explicit remembered_theme(std::string path) : path_(std::move(path)) {}

  // The theme from the file; none (follow the desktop) when there is no file or it is not ours.
  [[nodiscard]] bridge::window_theme load() const;
  // Best effort: a theme that cannot be written only costs the next start its first colours.
  void save(bridge::window_theme theme) const;

 private:
  std::string path_;
};

// The text stored for a theme, and back; unknown text reads as none.
std::string_view theme_text(bridge::window_theme theme);
bridge::window_theme theme_from_text(std::string_view text);

// The page's own background in that theme ("#rrggbb"), to paint before the page does.
std::string_view page_background(bool dark);

}  // namespace fernholt::window
