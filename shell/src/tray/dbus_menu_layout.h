#pragma once

#include <glib.h>

#include <optional>
#include <vector>

#include "tray/tray_menu.h"

namespace fernholt::tray {

// The tray menu as com.canonical.dbusmenu describes it. Row n of the layout has the item id n
// (the root is 0), so an id from a panel's event names its row without a lookup table.

// The properties of one row (a{sv}); only what differs from the protocol's defaults is sent.
GVariant* dbus_menu_properties(const tray_entry& entry);

// The reply of GetLayout for the root: (u revision, (ia{sv}av) layout), floating.
GVariant* dbus_menu_layout(const std::vector<tray_entry>& entries, guint32 revision);

// The row a panel's item id names, or none for the root and for ids outside the menu.
std::optional<std::size_t> row_of_item(const std::vector<tray_entry>& entries, gint32 item_id);

}  // namespace fernholt::tray
