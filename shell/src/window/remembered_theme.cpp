/*
 * Converts themes to and from their stored text and reads or writes that text in one file. load
 * falls back to none when the file is missing or holds anything else. save writes the same words
 * that theme_from_text reads back.
 */
#include "window/remembered_theme.h"

#include <glib.h>

namespace fernholt::window {

std::string_view theme_text(bridge::window_theme theme) {
  switch (theme) {
    case bridge::window_theme::light:
      return "light";
    case bridge::window_theme::dark:
      return "dark";
    // none is written as "system", which theme_from_text does not match, so it reads back as none
    // through the fallback.
    case bridge::window_theme::none:
      break;
  }
  return "system";
}

bridge::window_theme theme_from_text(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  if (text == "light") return bridge::window_theme::light;
  if (text == "dark") return bridge::window_theme::dark;
  return bridge::window_theme::none;
}

std::string_view page_background(bool dark) { return dark ? "#070d0c" : "#f9fafb"; }

bridge::window_theme remembered_theme::load() const {
  gchar* text = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path_.c_str(), &text, &length, nullptr)) {
    return bridge::window_theme::none;
  }
  const auto theme = theme_from_text(std::string_view(text, length));
  g_free(text);
  return theme;
}

void remembered_theme::save(bridge::window_theme theme) const {
  gchar* directory = g_path_get_dirname(path_.c_str());
  // The parent directory is created first so the file can be written even on first run; mode 0700
  // limits it to the user.
  g_mkdir_with_parents(directory, 0700);
  g_free(directory);
  const auto text = theme_text(theme);
  g_file_set_contents(path_.c_str(), text.data(), static_cast<gssize>(text.size()), nullptr);
}

}  // namespace fernholt::window
