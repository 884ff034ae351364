#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "bridge/window_theme.h"
#include "common/result.h"

namespace fernholt::bridge {

// What the bridge commands need from the running shell. The GTK side implements it; keeping the
// commands behind this seam lets their decoding and answers be tested without a display.
class shell_services {
 public:
  using manifest_done = std::function<void(result<std::string>)>;

  shell_services() = default;
  shell_services(const shell_services&) = delete;
  shell_services& operator=(const shell_services&) = delete;
  virtual ~shell_services() = default;

  // Hands the URL to the desktop's default application without waiting for it.
  virtual result<nothing> open_url(const std::string& url) = 0;
  virtual void focus_main_window() = 0;
  virtual result<nothing> update_tray_counter(std::uint32_t count) = 0;
  virtual result<nothing> set_window_theme(window_theme theme) = 0;
  // Answers later, on the main thread.
  virtual void fetch_release_manifest(manifest_done done) = 0;
};

}  // namespace fernholt::bridge
