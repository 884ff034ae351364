/*
 * Builds the tray menu's rows and maps tray shortcut ids to application-menu ids. tray_menu_layout
 * assembles its rows with the row and separator helpers. forwarded_menu_id looks ids up in the
 * shortcuts table, whose tray ids repeat three row ids of the layout, so the two must be changed
 * together.
 */
#include "tray/tray_menu.h"

#include <array>

namespace fernholt::tray {
namespace {

struct shortcut {
  std::string_view tray_id;
  std::string_view menu_id;
};

// Each tray_id must equal a row id in tray_menu_layout; a row that is not listed here is never
// forwarded.
constexpr std::array<shortcut, 3> shortcuts = {{
    {"tray-open", "menu-nav-sanctuary"},
    {"tray-new-specimen", "menu-new-specimen"},
    {"tray-preferences", "menu-preferences"},
}};

tray_entry row(std::string id, std::string label, bool enabled = true) {
  return {tray_entry::kind::item, std::move(id), std::move(label), enabled};
}

// A value-initialised entry is a separator, because kind defaults to separator.
tray_entry separator() { return {}; }

}  // namespace

std::string counter_label(std::optional<std::uint32_t> count) {
  // A count of 3 gives "Care due today: 3", and no count gives a dash after the colon.
  return "Care due today: " + (count ? std::to_string(*count) : std::string("\u2014"));
}

std::vector<tray_entry> tray_menu_layout(std::string_view product_name,
                                         std::optional<std::uint32_t> count) {
  const std::string name(product_name);
  // The header and counter rows are disabled, so they show but cannot be chosen. The Quit row has
  // an empty id and is told apart by its kind.
  return {
      row("tray-header", name, false),
      row("tray-care-due", counter_label(count), false),
      separator(),
      row("tray-open", "Open Sanctuary"),
      row("tray-new-specimen", "New Specimen"),
      separator(),
      row("tray-preferences", "Preferences"),
      separator(),
      {tray_entry::kind::quit, {}, "Quit " + name, true},
  };
}

std::optional<std::string_view> forwarded_menu_id(std::string_view tray_id) {
  // A linear search with the first match winning: "tray-open" gives "menu-nav-sanctuary", while
  // "tray-care-due" gives none.
  for (const auto& entry : shortcuts) {
    if (entry.tray_id == tray_id) return entry.menu_id;
  }
  return std::nullopt;
}

}  // namespace fernholt::tray
