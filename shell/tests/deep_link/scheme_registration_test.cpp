/*
 * Tests registering the app as handler of its URL scheme: the entry file it writes, how the
 * program path is quoted on the Exec line, which paths are refused, and that registering twice
 * leaves one entry and one default. Each test gets its own temporary home through the fixture,
 * which points the XDG data and configuration variables at it.
 */
#include "deep_link/scheme_registration.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fernholt::deep_link {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a missing entry fails the comparison
// rather than the test run.
std::string read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A private home for the desktop's settings: data (the entry) and configuration (the defaults
// that xdg-mime writes) under one temporary directory, removed afterwards.
class scheme_registration : public ::testing::Test {
 protected:
  // g_dir_make_tmp replaces the X's with a unique name; the returned path is copied into root_ and
  // then freed, as GLib allocated it.
  void SetUp() override {
    gchar* made = g_dir_make_tmp("fernholt-scheme-XXXXXX", nullptr);
    ASSERT_NE(made, nullptr);
    root_ = made;
    g_free(made);
    // Set for the whole process, so any program the registration starts inherits these directories
    // too.
    g_setenv("XDG_DATA_HOME", (root_ / "data").c_str(), TRUE);
    g_setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), TRUE);
    g_unsetenv("XDG_CURRENT_DESKTOP");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

// The handler every test starts from; the quoting cases copy it and change only the executable.
const scheme_handler fernholt{"app.fernholt.Desktop", "Fernholt", "/opt/fernholt/fernholt-desktop",
                              "fernholt"};

TEST_F(scheme_registration, writes_the_handler_entry_into_the_applications_directory) {
  register_scheme_handler(fernholt, root_ / "data");

  EXPECT_EQ(read(root_ / "data/applications/app.fernholt.Desktop-handler.desktop"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Fernholt\n"
            "Exec=\"/opt/fernholt/fernholt-desktop\" %u\n"
            "Terminal=false\n"
            "MimeType=x-scheme-handler/fernholt\n"
            "NoDisplay=true\n");
}

TEST_F(scheme_registration, a_second_start_duplicates_nothing) {
  register_scheme_handler(fernholt, root_ / "data");
  register_scheme_handler(fernholt, root_ / "data");

  std::size_t entries = 0;
  for (const auto& file : fs::directory_iterator(root_ / "data/applications")) {
    if (file.path().extension() == ".desktop") ++entries;
  }
  EXPECT_EQ(entries, 1U);

  // The default is checked only where xdg-mime can be found on PATH; without it the entry count
  // above is the whole test.
  gchar* xdg_mime = g_find_program_in_path("xdg-mime");
  const bool with_xdg_mime = xdg_mime != nullptr;
  g_free(xdg_mime);
  if (!with_xdg_mime) GTEST_SKIP() << "xdg-mime is not installed; the default is not written";
  const std::string defaults = read(root_ / "config/mimeapps.list");
  const std::string line = "x-scheme-handler/fernholt=app.fernholt.Desktop-handler.desktop";
  const auto first = defaults.find(line);
  ASSERT_NE(first, std::string::npos) << defaults;
  // Searching again from just past the first match catches a second line for the scheme, whatever
  // handler it names.
  EXPECT_EQ(defaults.find("x-scheme-handler/fernholt=", first + 1), std::string::npos) << defaults;
}

// A regular file sits where the data directory would be, so nothing can be created under it; the
// call must return without throwing and leave the file in place.
TEST_F(scheme_registration, an_unwritable_directory_is_ignored) {
  const fs::path blocked = root_ / "data";
  std::ofstream(blocked) << "a file where the directory should be";
  register_scheme_handler(fernholt, blocked);
  EXPECT_TRUE(fs::is_regular_file(blocked));
}

// In the expected text, $, ` and " are each preceded by two backslashes and a backslash becomes
// four, while a percent sign is doubled: /opt/100%/fh is written as Exec="/opt/100%%/fh" %u.
// Spaces stay as they are inside the quotes.
TEST(scheme_handler_entry, quotes_the_program_path_as_the_launcher_reads_it) {
  struct path_case {
    std::string executable;
    std::string exec_line;
  };
  const path_case cases[] = {
      {"/opt/Fern Holt/fernholt-desktop", "Exec=\"/opt/Fern Holt/fernholt-desktop\" %u"},
      {"/opt/100%/fh", "Exec=\"/opt/100%%/fh\" %u"},
      {"/opt/$HOME/`x`/\"q\"", "Exec=\"/opt/\\\\$HOME/\\\\`x\\\\`/\\\\\"q\\\\\"\" %u"},
      {"/opt/back\\slash", "Exec=\"/opt/back\\\\\\\\slash\" %u"},
  };
  for (const auto& c : cases) {
    scheme_handler handler = fernholt;
    handler.executable = c.executable;
    const auto text = handler_entry_text(handler);
    ASSERT_TRUE(text);
    // Matching with a newline on both sides requires the Exec line to be a whole line of its own.
    EXPECT_NE(text->find("\n" + c.exec_line + "\n"), std::string::npos) << *text;
  }
}

TEST(scheme_handler_entry, refuses_what_would_break_the_entry_into_more_lines) {
  // A line feed or carriage return in the path, or an empty path, makes handler_entry_text return
  // a value that tests false instead of text.
  for (const std::string executable : {"/opt/fh\nExec=/bin/evil", "/opt/fh\r", ""}) {
    scheme_handler handler = fernholt;
    handler.executable = executable;
    EXPECT_FALSE(handler_entry_text(handler)) << executable;
  }
}

}  // namespace
}  // namespace fernholt::deep_link
