/*
 * Builds the com.canonical.dbusmenu variants for a flat tray menu: one property dictionary per
 * row, the root's layout reply, and the mapping from item ids back to rows. Row r is published as
 * id r+1, and id 0 is kept for the root. This lets row_of_item turn an id into a row by
 * subtracting one after a range check.
 */
#include "tray/dbus_menu_layout.h"

namespace fernholt::tray {

GVariant* dbus_menu_properties(const tray_entry& entry) {
  GVariantBuilder properties;
  g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
  // A separator carries only its type and returns before any label or other property is added.
  if (entry.what == tray_entry::kind::separator) {
    g_variant_builder_add(&properties, "{sv}", "type", g_variant_new_string("separator"));
    return g_variant_builder_end(&properties);
  }
  // Panels read "_" as a mnemonic marker; the labels here have none to offer.
  g_variant_builder_add(&properties, "{sv}", "label", g_variant_new_string(entry.label.c_str()));
  if (!entry.enabled) {
    g_variant_builder_add(&properties, "{sv}", "enabled", g_variant_new_boolean(FALSE));
  }
  if (entry.what == tray_entry::kind::quit) {
    g_variant_builder_add(&properties, "{sv}", "icon-name",
                          g_variant_new_string("application-exit"));
  }
  return g_variant_builder_end(&properties);
}

GVariant* dbus_menu_layout(const std::vector<tray_entry>& entries, guint32 revision) {
  GVariantBuilder children;
  g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
  for (std::size_t row = 0; row < entries.size(); ++row) {
    // Each child is a leaf with an empty children array. For example, row 2 becomes id 3.
    GVariant* child = g_variant_new("(i@a{sv}@av)", static_cast<gint32>(row + 1),
                                    dbus_menu_properties(entries[row]),
                                    g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0));
    g_variant_builder_add(&children, "v", child);
  }
  GVariantBuilder root;
  g_variant_builder_init(&root, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&root, "{sv}", "children-display", g_variant_new_string("submenu"));
  return g_variant_new("(u(i@a{sv}@av))", revision, 0, g_variant_builder_end(&root),
                       g_variant_builder_end(&children));
}

std::optional<std::size_t> row_of_item(const std::vector<tray_entry>& entries, gint32 item_id) {
  // An id of 0 (the root), a negative id, or an id past the last row gives none. With three
  // entries, ids 1 to 3 map to rows 0 to 2.
  if (item_id < 1 || static_cast<std::size_t>(item_id) > entries.size()) return std::nullopt;
  return static_cast<std::size_t>(item_id - 1);
}

}  // namespace fernholt::tray
