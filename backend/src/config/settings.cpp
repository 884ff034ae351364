#include "config/settings.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "config/parse.h"

namespace fernholt::config {

namespace {

// The folder that holds the running program, where its migrations and page are installed.
std::string program_dir(const char* invoked_as) {
  std::error_code failed;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) {
    program = std::filesystem::absolute(invoked_as, failed);
  }
  return program.parent_path().string();
}

}  // namespace

parse_outcome parse_settings(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.emplace_back(argv[i]);
  }
  const environment variables = [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
  };
  return parse_settings(arguments, variables, program_dir(argc > 0 ? argv[0] : ""));
}

}  // namespace fernholt::config
