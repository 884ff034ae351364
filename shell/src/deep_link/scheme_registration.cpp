#include "deep_link/scheme_registration.h"

#include <glib.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace fernholt::deep_link {
namespace {

bool has_control_character(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// An Exec argument in double quotes: inside them the launcher unescapes `"`, `` ` ``, `$` and
// `\`, and the key's value is itself unescaped once more, so a backslash is doubled twice. A "%"
// would start a field code.
std::string quoted_exec_argument(std::string_view path) {
  std::string out = "\"";
  for (const char c : path) {
    if (c == '"' || c == '`' || c == '$') {
      out += "\\\\";
      out += c;
    } else if (c == '\\') {
      out += "\\\\\\\\";
    } else if (c == '%') {
      out += "%%";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Waits for the tool and discards what it prints; a missing tool or a failing run changes
// nothing for the shell.
void run_quietly(const std::vector<std::string>& command) {
  std::vector<gchar*> argv;
  for (const auto& part : command) argv.push_back(const_cast<gchar*>(part.c_str()));
  argv.push_back(nullptr);
  GError* failure = nullptr;
  g_spawn_sync(nullptr, argv.data(), nullptr,
               static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                        G_SPAWN_STDERR_TO_DEV_NULL),
               nullptr, nullptr, nullptr, nullptr, nullptr, &failure);
  g_clear_error(&failure);
}

bool file_says(const std::filesystem::path& file, const std::string& text) {
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(file.c_str(), &contents, &length, nullptr)) return false;
  const bool same = std::string_view(contents, length) == text;
  g_free(contents);
  return same;
}

}  // namespace

std::optional<scheme_handler> handler_for(std::string_view application_id,
                                          std::string_view application_name,
                                          std::string_view scheme) {
  gchar* executable = g_file_read_link("/proc/self/exe", nullptr);
  if (executable == nullptr) return std::nullopt;
  scheme_handler handler{std::string(application_id), std::string(application_name), executable,
                         std::string(scheme)};
  g_free(executable);
  return handler;
}

std::string handler_entry_file_name(const scheme_handler& handler) {
  return handler.application_id + "-handler.desktop";
}

std::optional<std::string> handler_entry_text(const scheme_handler& handler) {
  for (const auto& field : {handler.application_name, handler.executable, handler.scheme}) {
    if (field.empty() || has_control_character(field)) return std::nullopt;
  }
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         handler.application_name +
         "\n"
         "Exec=" +
         quoted_exec_argument(handler.executable) +
         " %u\n"
         "Terminal=false\n"
         "MimeType=x-scheme-handler/" +
         handler.scheme +
         "\n"
         "NoDisplay=true\n";
}

void register_scheme_handler(const scheme_handler& handler, const std::filesystem::path& data_dir) {
  const auto text = handler_entry_text(handler);
  if (!text) return;
  const std::filesystem::path directory = data_dir / "applications";
  const std::string name = handler_entry_file_name(handler);
  const std::filesystem::path entry = directory / name;
  if (!file_says(entry, *text)) {
    if (g_mkdir_with_parents(directory.c_str(), 0700) != 0) return;
    // Written whole or not at all: a desktop reading the directory never sees half an entry.
    if (!g_file_set_contents(entry.c_str(), text->c_str(), static_cast<gssize>(text->size()),
                             nullptr)) {
      return;
    }
  }
  run_quietly({"update-desktop-database", directory.string()});
  run_quietly({"xdg-mime", "default", name, "x-scheme-handler/" + handler.scheme});
}

void register_scheme_handler_in_background(std::optional<scheme_handler> handler) {
  if (!handler) return;
  // Nothing waits for the result, and a quit while the tools run loses nothing: the next start
  // registers again.
  std::thread([handler = std::move(*handler),
               data_dir = std::filesystem::path(g_get_user_data_dir())] {
    register_scheme_handler(handler, data_dir);
  }).detach();
}

}  // namespace fernholt::deep_link
