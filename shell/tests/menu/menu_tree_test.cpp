/*
 * Tests the menu bar that menu_tree builds, the conversion of its accelerators to the GTK form,
 * and which menu ids respond_to_menu_choice passes on. The tree is flattened into rows of text so
 * that one comparison covers titles, order, separators, labels and accelerators together.
 */
#include "menu/menu_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_choice.h"

namespace fernholt::menu {
namespace {

// One row per entry, in order: "title|id-or-standard|label|accelerator", separators as "—".
std::vector<std::string> rows(const std::vector<submenu>& tree) {
  // Each submenu contributes a bracketed title row followed by its entries; own entries start with
  // their id and standard ones with the word standard, and an entry with no accelerator ends in a
  // bare bar.
  std::vector<std::string> out;
  for (const auto& menu : tree) {
    out.push_back("[" + menu.title + "]");
    for (const auto& entry : menu.entries) {
      // A kind not named in the switch adds no row, so a new kind would show up as a missing line
      // in the comparison.
      switch (entry.what) {
        case menu_entry::kind::separator:
          out.emplace_back("—");
          break;
        case menu_entry::kind::own:
          out.push_back(entry.id + "|" + entry.label + "|" + entry.accelerator);
          break;
        case menu_entry::kind::standard:
          out.push_back("standard|" + entry.label + "|" + entry.accelerator);
          break;
      }
    }
  }
  return out;
}

// Labels of standard entries keep their underscores, which mark the GTK mnemonic letter; own
// entries carry none.
TEST(menu_tree, has_the_six_submenus_with_their_ids_labels_and_accelerators_in_order) {
  const std::vector<std::string> expected = {
      "[Fernholt]",
      "standard|About Fernholt|",
      "—",
      "menu-preferences|Preferences…|CmdOrCtrl+,",
      "—",
      "standard|Quit Fernholt|CmdOrCtrl+Q",
      "[File]",
      "menu-new-specimen|New Specimen|CmdOrCtrl+N",
      "—",
      "standard|Close Window|CmdOrCtrl+W",
      "[Edit]",
      "standard|_Undo|CmdOrCtrl+Z",
      "standard|_Redo|CmdOrCtrl+Shift+Z",
      "—",
      "standard|Cu_t|CmdOrCtrl+X",
      "standard|_Copy|CmdOrCtrl+C",
      "standard|_Paste|CmdOrCtrl+V",
      "standard|Select _All|CmdOrCtrl+A",
      "[View]",
      "menu-nav-brief|Brief|CmdOrCtrl+1",
      "menu-nav-care|Care|CmdOrCtrl+2",
      "menu-nav-sanctuary|Sanctuary|CmdOrCtrl+3",
      "menu-nav-guardian|Guardian|CmdOrCtrl+4",
      "—",
      "menu-nav-insights|Insights|CmdOrCtrl+Shift+I",
      "[Window]",
      "standard|Mi_nimize|",
      "standard|Ma_ximize|",
      "[Help]",
      "menu-check-updates|Check for Updates…|",
      "—",
      "menu-help-docs|Fernholt Help|",
      "menu-help-issue|Report an Issue|",
  };
  EXPECT_EQ(rows(menu_tree("Fernholt")), expected);
}

// Duplicates are compared on the converted form, so two differently written accelerators that
// convert to the same GTK string count as one binding. Entries without an accelerator are skipped.
TEST(menu_tree, every_accelerator_converts_to_gtk_and_none_is_bound_twice) {
  std::vector<std::string> seen;
  for (const auto& menu : menu_tree("Fernholt")) {
    for (const auto& entry : menu.entries) {
      if (entry.accelerator.empty()) continue;
      const auto gtk = gtk_accelerator(entry.accelerator);
      ASSERT_TRUE(gtk.ok()) << gtk.error_message();
      for (const auto& other : seen) EXPECT_NE(other, gtk.value()) << entry.accelerator;
      seen.push_back(gtk.value());
    }
  }
}

// CmdOrCtrl becomes <Primary>, Shift <Shift> and Alt <Alt>; a letter key is lowercased, a comma is
// spelled comma and a named key such as Left stays as written. An unknown modifier, a missing key
// or an empty string is refused.
TEST(gtk_accelerator, converts_the_cross_platform_form) {
  struct conversion {
    const char* written;
    const char* gtk;
  };
  const conversion cases[] = {
      {"CmdOrCtrl+3", "<Primary>3"},     {"CmdOrCtrl+Shift+I", "<Primary><Shift>i"},
      {"CmdOrCtrl+,", "<Primary>comma"}, {"CmdOrCtrl+N", "<Primary>n"},
      {"Alt+Left", "<Alt>Left"},
  };
  for (const auto& c : cases) {
    const auto converted = gtk_accelerator(c.written);
    ASSERT_TRUE(converted.ok()) << c.written << ": " << converted.error_message();
    EXPECT_EQ(converted.value(), c.gtk) << c.written;
  }
  for (const char* bad : {"Hyper+3", "CmdOrCtrl+", ""}) {
    EXPECT_FALSE(gtk_accelerator(bad).ok()) << bad;
  }
}

// Only menu-help-docs opens help; the other menu- ids shown go on to the page as events, while a
// tray id, a bare menu, an empty id and a capitalised Menu- id are ignored.
TEST(menu_choice, help_opens_the_browser_other_menu_ids_reach_the_page_the_rest_is_ignored) {
  struct choice {
    const char* id;
    menu_response response;
  };
  const choice cases[] = {
      {"menu-help-docs", menu_response::open_help},
      {"menu-nav-sanctuary", menu_response::emit_event},
      {"menu-check-updates", menu_response::emit_event},
      {"menu-help-issue", menu_response::emit_event},
      {"tray-open", menu_response::ignore},
      {"menu", menu_response::ignore},
      {"", menu_response::ignore},
      {"Menu-nav-care", menu_response::ignore},
  };
  for (const auto& c : cases) EXPECT_EQ(respond_to_menu_choice(c.id), c.response) << c.id;
}

}  // namespace
}  // namespace fernholt::menu
