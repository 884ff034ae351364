/*
 * Picks the deep-link URLs out of the launch arguments by asking GLib for the scheme of the only
 * argument and comparing it with the expected scheme, ignoring case.
 */
#include "deep_link/deep_link.h"

#include <glib.h>

namespace fernholt::deep_link {

std::vector<std::string> urls_from_arguments(const std::vector<std::string>& arguments,
                                             std::string_view scheme) {
  if (arguments.size() != 1) return {};
  gchar* found = g_uri_parse_scheme(arguments.front().c_str());
  const bool ours = found != nullptr && g_ascii_strcasecmp(found, std::string(scheme).c_str()) == 0;
  g_free(found);
  if (!ours) return {};
  return arguments;
}

}  // namespace fernholt::deep_link
