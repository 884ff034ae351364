#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fernholt::deep_link {

// What the desktop needs to hand URLs of a scheme to the shell.
struct scheme_handler {
  std::string application_id;    // names the entry file
  std::string application_name;  // what a chooser shows
  std::string executable;        // absolute path of the program to start
  std::string scheme;
};

// The running program as the handler of `scheme`; nothing when its own path cannot be read.
std::optional<scheme_handler> handler_for(std::string_view application_id,
                                          std::string_view application_name,
                                          std::string_view scheme);

// "<application id>-handler.desktop".
std::string handler_entry_file_name(const scheme_handler& handler);

// The desktop entry that makes the program the scheme's handler; nothing for a path the entry
// format cannot carry (a line break or another control character).
std::optional<std::string> handler_entry_text(const scheme_handler& handler);

// Writes the entry into `<data_dir>/applications` (left untouched when it already says the same),
// refreshes that directory's desktop database and makes the entry the scheme's default. Every
// failure is ignored: the desktop then just does not hand scheme URLs to the shell.
void register_scheme_handler(const scheme_handler& handler, const std::filesystem::path& data_dir);

// The same into the user's data directory, on a worker thread: the desktop's tools take a while
// and the window must not wait for them.
void register_scheme_handler_in_background(std::optional<scheme_handler> handler);

}  // namespace fernholt::deep_link
