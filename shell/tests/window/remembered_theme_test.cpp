/*
 * Tests that remembered_theme saves each window_theme to a file and that a new store on the same
 * path loads it back. Content it does not recognise loads as none, while a trailing newline after
 * a known name is accepted.
 */
#include "window/remembered_theme.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <string>

namespace fernholt::window {
namespace {

using bridge::window_theme;

TEST(remembered_theme, keeps_each_theme_across_a_restart_and_reads_anything_else_as_none) {
  gchar* directory = g_dir_make_tmp("fernholt-theme-XXXXXX", nullptr);
  ASSERT_NE(directory, nullptr);
  // The data directory does not exist yet on a first start.
  const std::string path = std::string(directory) + "/app.fernholt.Desktop/window-theme";
  const remembered_theme store(path);
  EXPECT_EQ(store.load(), window_theme::none);
  for (auto theme : {window_theme::dark, window_theme::light, window_theme::none}) {
    store.save(theme);
    // A fresh store stands in for a restart, so the value must come from the file and not from the
    // object.
    EXPECT_EQ(remembered_theme(path).load(), theme);
  }
  for (const char* foreign : {"Dark", "", "dark mode", "\xff"}) {
    g_file_set_contents(path.c_str(), foreign, -1, nullptr);
    EXPECT_EQ(store.load(), window_theme::none) << foreign;
  }
  g_file_set_contents(path.c_str(), "dark\n", -1, nullptr);
  EXPECT_EQ(store.load(), window_theme::dark);
  // Removes the file, then its folder, then the temporary folder, in that order, since g_rmdir
  // only removes empty folders.
  gchar* parent = g_path_get_dirname(path.c_str());
  g_remove(path.c_str());
  g_rmdir(parent);
  g_rmdir(directory);
  g_free(parent);
  g_free(directory);
}

}  // namespace
}  // namespace fernholt::window
