// A page's call into the shell: the command's name on the first line, its JSON arguments after
// it, decoded and run against a shell that only records what it was asked. Every call must be
// answered exactly once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "bridge/commands.h"
#include "bridge/shell_services.h"

namespace {

class recording_shell final : public fernholt::bridge::shell_services {
 public:
  fernholt::result<fernholt::nothing> open_url(const std::string&) override {
    return fernholt::nothing{};
  }
  void focus_main_window() override {}
  fernholt::result<fernholt::nothing> update_tray_counter(std::uint32_t) override {
    return fernholt::nothing{};
  }
  fernholt::result<fernholt::nothing> set_window_theme(fernholt::bridge::window_theme) override {
    return fernholt::nothing{};
  }
  void fetch_release_manifest(manifest_done done) override { done(std::string("{}")); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto line_end = text.find('\n');
  const auto command = text.substr(0, line_end);
  const auto json_text =
      line_end == std::string_view::npos ? std::string_view{} : text.substr(line_end + 1);
  auto args = nlohmann::json::parse(json_text, nullptr, false);
  if (args.is_discarded()) return 0;
  recording_shell shell;
  int answers = 0;
  fernholt::bridge::dispatch(shell, command, args,
                             [&answers](const fernholt::bridge::answer&) { answers += 1; });
  if (answers != 1) std::abort();
  return 0;
}
