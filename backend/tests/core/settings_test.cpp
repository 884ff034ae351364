/*
 * Tests parse_settings, which builds backend settings from command-line arguments, an environment
 * lookup and the program's folder. Accepted cases cover defaults, derived folders and origins,
 * both flag forms, and a flag winning over its variable. Refused cases check that each bad input
 * yields a message naming the option or variable and the problem. The help tests check that --help
 * lists every option with its variable and a default that the option itself accepts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "config/options.h"
#include "config/parse.h"

namespace fernholt::config {
namespace {

using variables_map = std::map<std::string, std::string, std::less<>>;

// Turns a fixed map into an environment lookup. The map is captured by copy, so the lookup stays
// valid after the argument is gone.
environment from(const variables_map& variables) {
  return [variables](std::string_view name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
}

// HOME alone is enough for parsing to succeed, because the default data folder is derived from it.
const variables_map home_only{{"HOME", "/home/fern"}};

// The program folder is fixed, so the migrations and page folders can be checked as its
// subfolders.
parse_outcome parse(std::vector<std::string> arguments, variables_map variables = home_only) {
  return parse_settings(arguments, from(variables), "/opt/fernholt/bin");
}

// Each accepted case has a readable name, its inputs and a check run on the parsed settings.
struct accepted_case {
  std::string name;
  std::vector<std::string> arguments;
  variables_map variables;
  std::function<void(const settings&)> check;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const accepted_case& each, std::ostream* out) { *out << each.name; }

class accepted : public testing::TestWithParam<accepted_case> {};

// Test parameter names may hold only letters, digits and underscores, so every other character,
// spaces and commas included, becomes "_".
std::string case_name(const testing::TestParamInfo<accepted_case>& described) {
  std::string name = described.param.name;
  for (char& c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  }
  return name;
}

// The parser's message is shown only when parsing fails.
TEST_P(accepted, yields_the_settings) {
  const parse_outcome outcome = parse(GetParam().arguments, GetParam().variables);
  ASSERT_TRUE(outcome.parsed) << outcome.message;
  GetParam().check(*outcome.parsed);
}

// Besides the checked fields, the cases show both flag forms, "--name value" and "--name=value".
// Each setting can also come from its FERNHOLT_BACKEND_ variable, and a flag wins over that
// variable, as 9000 beats 7000.
INSTANTIATE_TEST_SUITE_P(
    settings, accepted,
    testing::Values(
        accepted_case{"defaults",
                      {},
                      home_only,
                      [](const settings& s) {
                        EXPECT_EQ(s.listen_address, "127.0.0.1");
                        EXPECT_EQ(s.port, 54321);
                        EXPECT_EQ(s.data_dir, "/home/fern/.local/share/fernholt/backend");
                        EXPECT_EQ(s.migrations_dir, "/opt/fernholt/bin/migrations");
                        EXPECT_EQ(s.page_dir, "/opt/fernholt/bin/page");
                        EXPECT_FALSE(s.database_url);
                        // The site URL is built from the default address and port. It then becomes
                        // the last default origin.
                        EXPECT_EQ(s.site_url, "http://127.0.0.1:54321");
                        EXPECT_EQ(s.cors_origins, (std::vector<std::string>{
                                                      "fernholt-app://app", "http://localhost:5173",
                                                      "http://127.0.0.1:54321"}));
                        EXPECT_TRUE(s.anon_key.starts_with("eyJ"));
                        EXPECT_TRUE(s.confirm_email);
                        EXPECT_TRUE(s.nightly_model);
                      }},
        accepted_case{"data home wins over home",
                      {},
                      {{"HOME", "/home/fern"}, {"XDG_DATA_HOME", "/data"}},
                      [](const settings& s) { EXPECT_EQ(s.data_dir, "/data/fernholt/backend"); }},
        accepted_case{"a relative data home is ignored, as the XDG rules say",
                      {},
                      {{"HOME", "/home/fern"}, {"XDG_DATA_HOME", "data"}},
                      [](const settings& s) {
                        // A relative XDG_DATA_HOME is ignored, and the folder falls back to the
                        // one under HOME. An absolute one replaces "HOME/.local/share", giving
                        // "/data/fernholt/backend".
                        EXPECT_EQ(s.data_dir, "/home/fern/.local/share/fernholt/backend");
                      }},
        accepted_case{"flag with separate value and with equals",
                      {"--port", "8080", "--data-dir=/srv/fh"},
                      home_only,
                      [](const settings& s) {
                        EXPECT_EQ(s.port, 8080);
                        EXPECT_EQ(s.data_dir, "/srv/fh");
                      }},
        accepted_case{"variable applies",
                      {},
                      {{"HOME", "/h"}, {"FERNHOLT_BACKEND_WORKER_THREADS", "4"}},
                      [](const settings& s) { EXPECT_EQ(s.worker_threads, 4U); }},
        accepted_case{"flag wins over variable",
                      {"--port=9000"},
                      {{"HOME", "/h"}, {"FERNHOLT_BACKEND_PORT", "7000"}},
                      [](const settings& s) { EXPECT_EQ(s.port, 9000); }},
        accepted_case{"port zero asks for a free port",
                      {"--port", "0"},
                      home_only,
                      [](const settings& s) { EXPECT_EQ(s.port, 0); }},
        accepted_case{"origins are a trimmed list, lower-cased",
                      {"--cors-origins", " HTTP://Example.org:8443 , fernholt-app://app,"},
                      home_only,
                      [](const settings& s) {
                        // Each item is trimmed and lower-cased, and the empty item after the
                        // trailing comma is dropped.
                        EXPECT_EQ(s.cors_origins,
                                  (std::vector<std::string>{"http://example.org:8443",
                                                            "fernholt-app://app"}));
                      }},
        accepted_case{"the default origins follow the site",
                      {"--site-url", "https://plants.example/app/"},
                      home_only,
                      [](const settings& s) {
                        // The trailing slash of the site URL is removed. The origin appended to
                        // the default list keeps only the scheme and host, without "/app".
                        EXPECT_EQ(s.site_url, "https://plants.example/app");
                        EXPECT_EQ(s.cors_origins.back(), "https://plants.example");
                      }},
        accepted_case{"switches and durations",
                      {"--confirm-email", "off", "--access-token-lifetime", "600",
                       "--refresh-reuse-grace", "0", "--nightly-model=off"},
                      home_only,
                      [](const settings& s) {
                        // Switches accept "off" as false. Durations are whole seconds, and zero is
                        // accepted.
                        EXPECT_FALSE(s.confirm_email);
                        EXPECT_FALSE(s.nightly_model);
                        // tx_end_override stays false unless --db-tx-end is
                        // "commit-allow-override".
                        EXPECT_FALSE(s.tx_end_override);
                        EXPECT_EQ(s.access_token_lifetime, std::chrono::seconds(600));
                        EXPECT_EQ(s.refresh_reuse_grace, std::chrono::seconds(0));
                      }},
        accepted_case{"a client may ask for its transaction to roll back",
                      {"--db-tx-end", "commit-allow-override"},
                      home_only,
                      [](const settings& s) { EXPECT_TRUE(s.tx_end_override); }},
        accepted_case{"database address and relay",
                      {"--database-url", "postgresql://fern@db.internal:5433/plants", "--smtp-url",
                       "smtp://relay:25"},
                      home_only,
                      [](const settings& s) {
                        EXPECT_EQ(s.database_url, "postgresql://fern@db.internal:5433/plants");
                        EXPECT_EQ(s.smtp_url, "smtp://relay:25");
                      }},
        accepted_case{
            "IPv6 listen address and limits",
            {"--listen-address", "::1", "--max-header-bytes", "4096", "--max-body-bytes", "0"},
            home_only,
            [](const settings& s) {
              EXPECT_EQ(s.listen_address, "::1");
              EXPECT_EQ(s.max_header_bytes, 4096U);
              // A body limit of zero is accepted, unlike zero worker threads, which is refused.
              EXPECT_EQ(s.max_body_bytes, 0U);
            }}),
    case_name);

// The complaint only has to appear somewhere in the message.
struct refused_case {
  std::vector<std::string> arguments;
  variables_map variables;
  std::string complaint;  // a part of the message
};

// Names a refused case in listings by its expected complaint.
void PrintTo(const refused_case& each, std::ostream* out) { *out << each.complaint; }

class refused : public testing::TestWithParam<refused_case> {};

TEST_P(refused, says_what_is_wrong) {
  const parse_outcome outcome = parse(GetParam().arguments, GetParam().variables);
  ASSERT_FALSE(outcome.parsed);
  // A refusal is never reported as a help request.
  EXPECT_FALSE(outcome.help);
  EXPECT_NE(outcome.message.find(GetParam().complaint), std::string::npos) << outcome.message;
}

// Ports must be whole numbers from 0 to 65535, and the bad value is quoted. Variables are checked
// as strictly as flags, with the variable named in the message. One bad origin fails the whole
// list: an origin needs a scheme and no path. An empty value after "=" is refused. With neither
// HOME nor XDG_DATA_HOME, no data folder can be derived.
INSTANTIATE_TEST_SUITE_P(
    settings, refused,
    testing::Values(
        refused_case{
            {"--port", "70000"}, home_only, "--port: expected a whole number from 0 to 65535"},
        refused_case{{"--port", "80a"}, home_only, "not \"80a\""},
        refused_case{{"--port", "-1"}, home_only, "--port"},
        refused_case{{"--port"}, home_only, "--port needs a value"},
        refused_case{{"--prot", "1"}, home_only, "unknown option --prot"},
        refused_case{{"serve"}, home_only, "unexpected argument \"serve\""},
        refused_case{{"--worker-threads", "0"}, home_only, "--worker-threads"},
        refused_case{{},
                     {{"HOME", "/h"}, {"FERNHOLT_BACKEND_PORT", "http"}},
                     "FERNHOLT_BACKEND_PORT: expected a whole number"},
        refused_case{{"--cors-origins", "http://ok.example,http://bad.example/path"},
                     home_only,
                     "http://bad.example/path"},
        refused_case{{"--cors-origins", "localhost:5173"}, home_only, "expected an origin"},
        refused_case{{"--site-url", "ftp://files.example"}, home_only, "http or https"},
        refused_case{{"--confirm-email", "maybe"}, home_only, "expected true or false"},
        refused_case{{"--db-tx-end", "rollback-sometimes"}, home_only, "commit-allow-override"},
        refused_case{{"--listen-address", "localhost"}, home_only, "numeric IP address"},
        refused_case{
            {"--database-url", "host=a port"}, home_only, "not a PostgreSQL connection address"},
        refused_case{{"--smtp-url", "mail.example"}, home_only, "smtp://"},
        refused_case{{"--data-dir="}, home_only, "--data-dir: expected a value"},
        refused_case{{}, {}, "no data directory"}));

TEST(settings_help, lists_every_setting_with_its_variable_and_default) {
  // --help wins even after other valid flags, and no settings come back with it.
  const parse_outcome outcome = parse({"--port", "1", "--help"});
  ASSERT_TRUE(outcome.help);
  EXPECT_FALSE(outcome.parsed);
  // For each option the help shows a "--name" line and a "variable:" line. The default line uses
  // two spaces after the colon.
  for (const option& known : options()) {
    EXPECT_NE(outcome.message.find("--" + std::string(known.name) + "\n"), std::string::npos)
        << known.name;
    EXPECT_NE(outcome.message.find("variable: " + variable_name(known.name) + "\n"),
              std::string::npos)
        << known.name;
  }
  EXPECT_NE(outcome.message.find("default:  54321\n"), std::string::npos);
  EXPECT_NE(outcome.message.find("default:  /home/fern/.local/share/fernholt/backend\n"),
            std::string::npos);
}

TEST(settings_help, every_option_parses_its_own_shown_default_or_describes_it) {
  // A default shown as a plain value must be one the option accepts, so that copying it from
  // --help into a flag never fails.
  const settings defaults = default_settings(from(home_only), "/opt/fernholt/bin");
  for (const option& known : options()) {
    const std::string shown = known.shown_default(defaults);
    // Defaults holding a space, or shown as "none", are descriptions rather than values, so they
    // are skipped.
    if (shown.find(' ') != std::string::npos || shown == "none") {
      continue;
    }
    // A fresh copy for each option keeps one apply from affecting the next.
    settings scratch = defaults;
    EXPECT_TRUE(known.apply(scratch, shown).ok()) << known.name << " = " << shown;
  }
}

TEST(settings_variables, are_named_after_the_flags) {
  // The flag's dashes become underscores, and its letters are upper-cased after the prefix.
  EXPECT_EQ(variable_name("max-body-bytes"), "FERNHOLT_BACKEND_MAX_BODY_BYTES");
  EXPECT_EQ(variable_name("port"), "FERNHOLT_BACKEND_PORT");
}

}  // namespace
}  // namespace fernholt::config
