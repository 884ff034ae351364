/*
 * Tests bridge::dispatch against recording_shell, a fake of shell_services. Each test sends a
 * command with JSON arguments and checks two things: the answer delivered through the reply
 * function and what the fake recorded. This shows that bad arguments run nothing and that shell
 * failures pass through unchanged. The release-manifest test drives the asynchronous path by
 * calling the callback the fake stored.
 */
#include "bridge/commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace fernholt::bridge {
namespace {

using json = nlohmann::json;

// Records what the commands asked of the shell, and answers as told.
class recording_shell final : public shell_services {
 public:
  // Each URL passed to open_url, in call order.
  std::vector<std::string> opened;
  int focused = 0;
  // Set only when update_tray_counter reaches the shell, so an empty value means the command never
  // ran.
  std::optional<std::uint32_t> tray_count;
  std::optional<window_theme> theme;
  // The callback from the latest fetch_release_manifest, kept for the test to call; a second fetch
  // replaces it.
  manifest_done pending_manifest;
  // Returned by open_url; a test sets an error here to check that it is passed through.
  result<nothing> open_outcome = nothing{};
  result<nothing> tray_outcome = nothing{};

  result<nothing> open_url(const std::string& url) override {
    opened.push_back(url);
    // The URL is recorded even when the call fails, so a test can check what was attempted.
    return open_outcome;
  }
  void focus_main_window() override { ++focused; }
  result<nothing> update_tray_counter(std::uint32_t count) override {
    // The count is recorded before the outcome is returned, which lets the pass-through test
    // confirm the shell saw 3.
    tray_count = count;
    return tray_outcome;
  }
  result<nothing> set_window_theme(window_theme chosen) override {
    theme = chosen;
    return nothing{};
  }
  void fetch_release_manifest(manifest_done done) override { pending_manifest = std::move(done); }
};

struct answers {
  std::vector<answer> received;
  // The reply captures this, so the answers object must outlive any reply the shell stores, as in
  // the manifest test.
  reply_fn collect() {
    return [this](answer outcome) { received.push_back(std::move(outcome)); };
  }
};

// Expects exactly one answer, delivered synchronously. With none it returns a "no answer" error so
// later checks fail instead of reading an empty vector; with several it takes the first.
answer call(shell_services& shell, std::string_view command, const json& args) {
  answers collected;
  dispatch(shell, command, args, collected.collect());
  EXPECT_EQ(collected.received.size(), 1u) << command << " must answer exactly once";
  return collected.received.empty() ? answer(error{"no answer"}) : collected.received.front();
}

struct argument_case {
  const char* command;
  const char* args;
  // A prefix of the expected error text.
  const char* error_start;  // nullptr: the call succeeds
};

class argument_decoding : public testing::TestWithParam<argument_case> {};

TEST_P(argument_decoding, answers_value_or_names_argument_and_command) {
  recording_shell shell;
  const auto& c = GetParam();
  const answer outcome = call(shell, c.command, json::parse(c.args));
  if (c.error_start == nullptr) {
    ASSERT_TRUE(outcome.ok()) << outcome.error_message();
    // Commands that succeed here answer the JSON text "null".
    EXPECT_EQ(outcome.value(), "null");
  } else {
    ASSERT_FALSE(outcome.ok());
    // rfind with position 0 can only match at the start, so this checks that the message begins
    // with error_start.
    EXPECT_EQ(outcome.error_message().rfind(c.error_start, 0), 0u) << outcome.error_message();
    EXPECT_NE(outcome.error_message().find(std::string("`") + c.command + "`"), std::string::npos)
        << "the error names the command";
  }
}

// 4294967295 is the largest uint32 and is accepted, while 4294967296 is refused. Negative,
// fractional and string counts fail. A theme that is null or missing is accepted, and unknown
// argument keys are ignored.
INSTANTIATE_TEST_SUITE_P(
    commands, argument_decoding,
    testing::Values(
        argument_case{"open_external", R"({"url":"https://example.org"})", nullptr},
        argument_case{"open_external", R"({})", "invalid args `url`"},
        argument_case{"open_external", R"({"url":42})", "invalid args `url`"},
        argument_case{"open_external", R"({"url":null})", "invalid args `url`"},
        argument_case{"focus_main_window", R"({})", nullptr},
        argument_case{"focus_main_window", R"({"ignored":true})", nullptr},
        argument_case{"update_tray_counter", R"({"count":0})", nullptr},
        argument_case{"update_tray_counter", R"({"count":4294967295})", nullptr},
        argument_case{"update_tray_counter", R"({"count":4294967296})", "invalid args `count`"},
        argument_case{"update_tray_counter", R"({"count":-1})", "invalid args `count`"},
        argument_case{"update_tray_counter", R"({"count":1.5})", "invalid args `count`"},
        argument_case{"update_tray_counter", R"({"count":"3"})", "invalid args `count`"},
        argument_case{"update_tray_counter", R"({})", "invalid args `count`"},
        argument_case{"set_window_theme", R"({"theme":"dark"})", nullptr},
        argument_case{"set_window_theme", R"({"theme":null})", nullptr},
        argument_case{"set_window_theme", R"({})", nullptr},
        argument_case{"set_window_theme", R"({"theme":1})", "invalid args `theme`"}));

// "Dark" is refused because theme names are case-sensitive; none of these calls reaches the fake.
TEST(bridge_commands, bad_arguments_run_nothing) {
  recording_shell shell;
  call(shell, "update_tray_counter", json{{"count", -1}});
  call(shell, "update_tray_counter", json{{"count", 1.5}});
  call(shell, "open_external", json{{"url", 7}});
  call(shell, "set_window_theme", json{{"theme", "Dark"}});
  EXPECT_FALSE(shell.tray_count);
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_FALSE(shell.theme);
}

TEST(bridge_commands, open_external_checks_the_scheme_and_opens_the_url_unchanged) {
  struct url_case {
    const char* url;
    bool accepted;
  };
  const url_case cases[] = {
      {"https://fernholt.example/help", true},
      {"HTTPS://FERNHOLT.EXAMPLE/Help", true},
      {"http://", true},
      {"Http://x", true},
      {"https:/example.org", false},
      {"http:/", false},
      {"https:", false},
      {"ftp://example.org/file", false},
      {"mailto:someone@example.org", false},
      {"file:///etc/passwd", false},
      {"/relative/path", false},
      {"", false},
      {" https://leading-blank.example", false},
  };
  for (const auto& c : cases) {
    recording_shell shell;
    const answer outcome = call(shell, "open_external", json{{"url", c.url}});
    if (c.accepted) {
      EXPECT_TRUE(outcome.ok()) << c.url;
      EXPECT_EQ(shell.opened, std::vector<std::string>{c.url});
    } else {
      ASSERT_FALSE(outcome.ok()) << c.url;
      EXPECT_EQ(outcome.error_message(), "open_external: only http(s) URLs may be opened");
      EXPECT_TRUE(shell.opened.empty()) << c.url;
    }
  }
}

TEST(bridge_commands, failures_of_the_shell_are_passed_through) {
  recording_shell shell;
  shell.open_outcome = error{"No application is registered as handling this file"};
  shell.tray_outcome = error{"tray menu could not be installed"};
  EXPECT_EQ(call(shell, "open_external", json{{"url", "https://x.example"}}).error_message(),
            "No application is registered as handling this file");
  EXPECT_EQ(call(shell, "update_tray_counter", json{{"count", 3}}).error_message(),
            "tray menu could not be installed");
  // Shows the shell was called with the count before its error came back.
  EXPECT_EQ(shell.tray_count, 3u);
}

TEST(bridge_commands, window_theme_texts) {
  struct theme_case {
    json args;
    std::optional<window_theme> applied;
    const char* error_text;
  };
  // Null and a missing key both mean none. The stored text "system" is refused here, as are other
  // spellings.
  const theme_case cases[] = {
      {json{{"theme", "light"}}, window_theme::light, nullptr},
      {json{{"theme", "dark"}}, window_theme::dark, nullptr},
      {json{{"theme", nullptr}}, window_theme::none, nullptr},
      {json::object(), window_theme::none, nullptr},
      {json{{"theme", "Dark"}}, std::nullopt, "set_window_theme: unknown theme `Dark`"},
      {json{{"theme", "LIGHT"}}, std::nullopt, "set_window_theme: unknown theme `LIGHT`"},
      {json{{"theme", ""}}, std::nullopt, "set_window_theme: unknown theme ``"},
      {json{{"theme", "system"}}, std::nullopt, "set_window_theme: unknown theme `system`"},
  };
  for (const auto& c : cases) {
    recording_shell shell;
    const answer outcome = call(shell, "set_window_theme", c.args);
    EXPECT_EQ(shell.theme, c.applied) << c.args.dump();
    if (c.error_text != nullptr) {
      EXPECT_EQ(outcome.error_message(), c.error_text);
    }
  }
}

TEST(bridge_commands, unknown_commands_are_refused_without_running_anything) {
  recording_shell shell;
  // Names match exactly: a different case, a trailing space and the empty name are all refused,
  // and "quit" is not a command.
  for (const char* name : {"Open_External", "quit", "", "focus_main_window "}) {
    const answer outcome = call(shell, name, json::object());
    EXPECT_FALSE(outcome.ok()) << name;
  }
  EXPECT_EQ(shell.focused, 0);
}

TEST(bridge_commands, release_manifest_is_answered_when_the_request_ends) {
  recording_shell shell;
  answers collected;
  dispatch(shell, "fetch_release_manifest", json::object(), collected.collect());
  // dispatch returns without replying; the answer waits for the stored callback.
  EXPECT_TRUE(collected.received.empty()) << "the handler returns before the request ends";
  ASSERT_TRUE(shell.pending_manifest);
  shell.pending_manifest(std::string("{\"releases\":[]}"));
  ASSERT_EQ(collected.received.size(), 1u);
  // The answer's value is JSON text encoding the manifest as a string, so parsing gives back the
  // original string rather than an object.
  EXPECT_EQ(json::parse(collected.received[0].value()), "{\"releases\":[]}");

  answers failed;
  dispatch(shell, "fetch_release_manifest", json::object(), failed.collect());
  // The second dispatch replaced pending_manifest, so this error reaches failed and not collected.
  shell.pending_manifest(error{"releases.json: HTTP 404"});
  ASSERT_EQ(failed.received.size(), 1u);
  EXPECT_EQ(failed.received[0].error_message(), "releases.json: HTTP 404");
}

}  // namespace
}  // namespace fernholt::bridge
