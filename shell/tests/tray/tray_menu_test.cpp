/*
 * Tests the tray menu's model and its two encodings: the counter label, the fixed nine-row layout,
 * which tray ids forward to app menu ids, the D-Bus menu layout built from the rows, and the
 * conversion of pixbuf rows into ARGB icon bytes. The D-Bus test walks the GVariant reply by hand
 * and releases every reference it takes.
 */
#include "tray/tray_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tray/dbus_menu_layout.h"
#include "tray/icon_pixels.h"

namespace fernholt::tray {
namespace {

// An absent figure shows an em dash, and even the largest 32-bit value is printed with no digit
// grouping.
TEST(counter_label, shows_a_dash_until_a_figure_then_the_figure_in_plain_decimal) {
  struct label_case {
    std::optional<std::uint32_t> count;
    const char* label;
  };
  const label_case cases[] = {
      {std::nullopt, "Care due today: \u2014"},
      {0u, "Care due today: 0"},
      {1u, "Care due today: 1"},
      {12u, "Care due today: 12"},
      {12345u, "Care due today: 12345"},
      {4294967295u, "Care due today: 4294967295"},
  };
  for (const auto& c : cases) EXPECT_EQ(counter_label(c.count), c.label);
}

// Flattens each row to one comparable string: separators become "—", the quit row is keyed by
// "quit" instead of an id, and disabled items get a "|disabled" suffix.
std::vector<std::string> rows(const std::vector<tray_entry>& layout) {
  std::vector<std::string> out;
  for (const auto& entry : layout) {
    switch (entry.what) {
      case tray_entry::kind::separator:
        out.emplace_back("—");
        break;
      case tray_entry::kind::quit:
        out.push_back("quit|" + entry.label);
        break;
      case tray_entry::kind::item:
        out.push_back(entry.id + "|" + entry.label + (entry.enabled ? "" : "|disabled"));
        break;
    }
  }
  return out;
}

// Only the care-due row changes between a figure and no figure; everything else, including which
// rows are disabled, stays the same.
TEST(tray_menu_layout, has_the_nine_entries_in_order_and_only_the_counter_row_follows_the_figure) {
  const std::vector<std::string> expected = {
      "tray-header|Fernholt|disabled",
      "tray-care-due|Care due today: 5|disabled",
      "—",
      "tray-open|Open Sanctuary",
      "tray-new-specimen|New Specimen",
      "—",
      "tray-preferences|Preferences",
      "—",
      "quit|Quit Fernholt",
  };
  EXPECT_EQ(rows(tray_menu_layout("Fernholt", 5u)), expected);
  auto before_any_figure = expected;
  before_any_figure[1] = "tray-care-due|Care due today: \u2014|disabled";
  EXPECT_EQ(rows(tray_menu_layout("Fernholt", std::nullopt)), before_any_figure);
}

// Only the three action rows forward. The header, the counter, an id already in the menu's own
// form, and the empty id all map to nullopt.
TEST(forwarded_menu_id, maps_the_three_shortcuts_and_nothing_else) {
  struct shortcut_case {
    const char* tray_id;
    std::optional<std::string_view> menu_id;
  };
  const shortcut_case cases[] = {
      {"tray-open", "menu-nav-sanctuary"},
      {"tray-new-specimen", "menu-new-specimen"},
      {"tray-preferences", "menu-preferences"},
      {"tray-header", std::nullopt},
      {"tray-care-due", std::nullopt},
      {"menu-nav-sanctuary", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(forwarded_menu_id(c.tray_id), c.menu_id) << c.tray_id;
}

TEST(dbus_menu_layout, numbers_rows_from_one_and_marks_separators_and_disabled_rows) {
  const auto layout = tray_menu_layout("Fernholt", 12u);
  // g_variant_ref_sink takes ownership of the floating reply, so the single g_variant_unref at the
  // end frees it. The 7 is passed through as the revision.
  GVariant* reply = g_variant_ref_sink(dbus_menu_layout(layout, 7));
  ASSERT_TRUE(g_variant_is_of_type(reply, G_VARIANT_TYPE("(u(ia{sv}av))")));
  guint32 revision = 0;
  gint32 root = -1;
  GVariant* children = nullptr;
  // The nullptr skips the root's property dictionary; only the revision, root id 0 and the boxed
  // children are read.
  g_variant_get(reply, "(u(i@a{sv}@av))", &revision, &root, nullptr, &children);
  EXPECT_EQ(revision, 7u);
  EXPECT_EQ(root, 0);
  ASSERT_EQ(g_variant_n_children(children), layout.size());
  for (gsize i = 0; i < layout.size(); ++i) {
    GVariant* boxed = g_variant_get_child_value(children, i);
    GVariant* child = g_variant_get_variant(boxed);
    gint32 id = 0;
    GVariant* properties = nullptr;
    g_variant_get(child, "(i@a{sv}@av)", &id, &properties, nullptr);
    // Ids start at one because zero is the root; row_of_item turns an id back into its index in
    // layout.
    EXPECT_EQ(id, static_cast<gint32>(i + 1));
    EXPECT_EQ(row_of_item(layout, id), std::optional<std::size_t>(i));
    const gchar* type = nullptr;
    const gchar* label = nullptr;
    // Starts TRUE so that a row whose properties omit "enabled" counts as enabled.
    gboolean enabled = TRUE;
    g_variant_lookup(properties, "type", "&s", &type);
    g_variant_lookup(properties, "label", "&s", &label);
    g_variant_lookup(properties, "enabled", "b", &enabled);
    if (layout[i].what == tray_entry::kind::separator) {
      EXPECT_STREQ(type, "separator");
    } else {
      EXPECT_EQ(label, layout[i].label);
      EXPECT_EQ(enabled != FALSE, layout[i].enabled) << layout[i].label;
    }
    // Each child, its variant and its properties came back as new references and are released
    // here.
    g_variant_unref(properties);
    g_variant_unref(child);
    g_variant_unref(boxed);
  }
  g_variant_unref(children);
  g_variant_unref(reply);
  // 0 is the root, -1 is negative, and 10 is one past the ninth row, so none of them names a row.
  for (gint32 outside : {0, -1, 10}) EXPECT_FALSE(row_of_item(layout, outside)) << outside;
}

// The arguments are pixels, width, height, row stride and channels. With stride 12, each 8-byte
// row of two RGBA pixels skips 4 padding bytes. Each pixel moves its last byte to the front:
// 1,2,3,4 becomes 4,1,2,3.
TEST(icon_pixels, reorders_rgba_rows_into_argb_and_skips_row_padding) {
  // Two rows of two pixels, each row padded to 12 bytes; then the same image without alpha.
  const std::vector<std::uint8_t> rgba = {1, 2,  3,  4,  5,  6,  7,  8,  0xee, 0xee, 0xee, 0xee,
                                          9, 10, 11, 12, 13, 14, 15, 16, 0xee, 0xee, 0xee, 0xee};
  EXPECT_EQ(argb32_from_pixbuf_rows(rgba.data(), 2, 2, 12, 4),
            (std::vector<std::uint8_t>{4, 1, 2, 3, 8, 5, 6, 7, 12, 9, 10, 11, 16, 13, 14, 15}));
  const std::vector<std::uint8_t> rgb = {1, 2, 3, 5, 6, 7, 0xee, 0xee};
  // With three channels there is no alpha, so every pixel gets 0xff in front.
  EXPECT_EQ(argb32_from_pixbuf_rows(rgb.data(), 2, 1, 8, 3),
            (std::vector<std::uint8_t>{0xff, 1, 2, 3, 0xff, 5, 6, 7}));
  // A width of zero yields no bytes at all.
  EXPECT_TRUE(argb32_from_pixbuf_rows(rgb.data(), 0, 1, 8, 3).empty());
}

}  // namespace
}  // namespace fernholt::tray
