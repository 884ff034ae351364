#include "tray/tray.h"

#include <cstdio>

namespace fernholt::tray {

std::optional<tray> tray::build(const app::app_context&) {
  // No application icon is compiled in yet, and the tray shows nothing without one.
  std::fputs("desktop tray: no default window icon available; skipping tray\n", stderr);
  return std::nullopt;
}

result<nothing> tray::update_counter(std::uint32_t) { return nothing{}; }

}  // namespace fernholt::tray
