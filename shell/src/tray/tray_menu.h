#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fernholt::tray {

struct tray_entry {
  enum class kind { item, separator, quit };
  kind what = kind::separator;
  std::string id;  // "tray-…" for the shell's own rows, empty otherwise
  std::string label;
  bool enabled = true;
};

// "Care due today: —" until the page has sent a figure, then the figure in plain decimal.
std::string counter_label(std::optional<std::uint32_t> count);

// The tray menu, in order: header, counter, the three shortcuts, Quit.
std::vector<tray_entry> tray_menu_layout(std::string_view product_name,
                                         std::optional<std::uint32_t> count);

// The application-menu id a tray shortcut forwards to the page, or none for any other id.
std::optional<std::string_view> forwarded_menu_id(std::string_view tray_id);

}  // namespace fernholt::tray
