#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/result.h"
#include "icon/app_icon.h"
#include "tray/status_notifier.h"
#include "tray/tray_menu.h"

namespace fernholt::tray {

inline constexpr const char* tray_id = "main-tray";

// The tray icon with the care counter, shown through the desktop's StatusNotifier panel.
class tray {
 public:
  using choice_fn = std::function<void(const tray_entry&)>;

  // The tray, or none when there is no application icon (the reason goes to standard error).
  // An error when the item or its menu cannot be put on the session bus.
  static result<std::unique_ptr<tray>> build(const std::string& product_name,
                                             const icon::app_icon* icon,
                                             const std::string& icon_name, choice_fn on_choice);

  // Rebuilds the menu with the figure and installs it.
  result<nothing> update_counter(std::uint32_t count);

 private:
  tray(std::string product_name, std::unique_ptr<status_notifier> item)
      : product_name_(std::move(product_name)), item_(std::move(item)) {}

  std::string product_name_;
  std::unique_ptr<status_notifier> item_;
};

}  // namespace fernholt::tray
