#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/app_context.h"
#include "common/result.h"

namespace fernholt::tray {

// The tray icon with the care counter. It needs the application icon; a build without one runs
// without a tray.
class tray {
 public:
  // The tray, or none (with the reason written to standard error) when there is no icon.
  static std::optional<tray> build(const app::app_context& context);

  result<nothing> update_counter(std::uint32_t count);

 private:
  tray() = default;
};

}  // namespace fernholt::tray
