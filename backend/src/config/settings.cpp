#include "config/settings.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "config/parse.h"

namespace fernholt::config {

namespace {

// The folder that holds the program's migrations and page: beside the program in the build
// tree, and <prefix>/share/fernholt/backend when installed to <prefix>/bin.
std::string program_dir(const char* invoked_as) {
  std::error_code failed;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) {
    program = std::filesystem::absolute(invoked_as, failed);
  }
  const std::filesystem::path beside = program.parent_path();
  if (std::filesystem::exists(beside / "migrations", failed)) return beside.string();
  return (beside.parent_path() / "share" / "fernholt" / "backend").string();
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
