/*
 * Builds the tray on a status_notifier item and keeps its menu current. build has three outcomes:
 * an empty pointer when there is no icon, an error when start fails, or a tray that owns the
 * started item. update_counter then uses that item and the stored product name to regenerate the
 * whole menu.
 */
#include "tray/tray.h"

#include <cstdio>

namespace fernholt::tray {

result<std::unique_ptr<tray>> tray::build(const std::string& product_name,
                                          const icon::app_icon* icon, const std::string& icon_name,
                                          choice_fn on_choice) {
  if (icon == nullptr) {
    std::fputs("desktop tray: no default window icon available; skipping tray\n", stderr);
    // An empty pointer counts as success, so callers must check for null before calling
    // update_counter.
    return std::unique_ptr<tray>();
  }
  auto item =
      status_notifier::start({.id = tray_id,
                              .title = product_name,
                              .icon_name = icon_name,
                              .pixmaps = icon->tray_pixmaps()},
                             tray_menu_layout(product_name, std::nullopt), std::move(on_choice));
  if (!item) return error{item.error_message()};
  // Uses new directly because the constructor is private and make_unique could not reach it.
  return std::unique_ptr<tray>(new tray(product_name, std::move(item).value()));
}

result<nothing> tray::update_counter(std::uint32_t count) {
  // The whole layout is rebuilt around the new figure, and the call always answers success.
  item_->replace_menu(tray_menu_layout(product_name_, count));
  return nothing{};
}

}  // namespace fernholt::tray
