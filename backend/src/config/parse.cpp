/*
 * Turns the program's arguments and environment into one settings value, or into a refusal or the
 * help text. default_settings supplies the starting values. parse_settings then applies each
 * option's environment variable in the order options() lists them, and after that the flags from
 * left to right, so a later source overwrites an earlier one. Every value goes through the
 * option's own apply function. Lookups go through the injected environment function, which makes
 * the parsing testable without touching the real process environment.
 */
#include "config/parse.h"

#include "build_settings.h"
#include "config/options.h"
#include "config/values.h"

namespace fernholt::config {

namespace {

// A linear scan of options(); the pointer it answers points into that list, and an unknown name
// gives null.
const option* find_option(std::string_view name) {
  for (const option& candidate : options()) {
    if (candidate.name == name) {
      return &candidate;
    }
  }
  return nullptr;
}

// Prefixes the option's error with where the value came from, the variable's name or "--" plus the
// flag, so a bad flag reads "--port: expected a whole number ...".
result<nothing> apply(const option& known, settings& target, std::string_view value,
                      std::string_view source) {
  const result<nothing> applied = known.apply(target, value);
  if (!applied) {
    return error{std::string(source) + ": " + applied.error_message()};
  }
  return nothing{};
}

struct flag {
  std::string name;
  std::optional<std::string> inline_value;
};

// The caller has already checked for the leading "--". "--port=80" gives name "port" and inline
// value "80", while "--port" gives no inline value. "--port=" gives an empty inline value, which
// still counts as given, so the next argument is not consumed.
flag split_flag(std::string_view argument) {
  argument.remove_prefix(2);
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) {
    return {std::string(argument), std::nullopt};
  }
  return {std::string(argument.substr(0, equals)), std::string(argument.substr(equals + 1))};
}

// A refusal carries no settings and help stays false, which keeps it apart from the --help
// outcome.
parse_outcome refused(std::string message) {
  return parse_outcome{std::nullopt, std::move(message) + " (see --help)", false};
}

}  // namespace

settings default_settings(const environment& variables, std::string_view program_dir) {
  settings defaults;
  const std::optional<std::string> data_home = variables("XDG_DATA_HOME");
  const std::optional<std::string> home = variables("HOME");
  // XDG_DATA_HOME is used only when it is absolute; otherwise a non-empty HOME is used. With
  // XDG_DATA_HOME="rel" and HOME="/home/u", the result is "/home/u/.local/share/fernholt/backend".
  // With neither set, data_dir stays empty, and parse_settings refuses unless a flag or variable
  // sets it.
  if (data_home && data_home->starts_with('/')) {
    defaults.data_dir = *data_home + "/fernholt/backend";
  } else if (home && !home->empty()) {
    defaults.data_dir = *home + "/.local/share/fernholt/backend";
  }
  defaults.migrations_dir = std::string(program_dir) + "/migrations";
  defaults.page_dir = std::string(program_dir) + "/page";
  defaults.anon_key = std::string(fernholt::settings::backend_anon_key);
  defaults.site_url = std::string(fernholt::settings::site);
  return defaults;
}

parse_outcome parse_settings(const std::vector<std::string>& arguments,
                             const environment& variables, std::string_view program_dir) {
  const settings defaults = default_settings(variables, program_dir);
  // Help is looked for before anything else is parsed, so a bad variable or flag elsewhere cannot
  // stop --help from answering.
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      return parse_outcome{std::nullopt, help_text(defaults), true};
    }
  }

  settings parsed = defaults;
  bool origins_given = false;
  for (const option& known : options()) {
    const std::string variable = variable_name(known.name);
    if (const std::optional<std::string> value = variables(variable)) {
      if (const result<nothing> applied = apply(known, parsed, *value, variable); !applied) {
        return refused(applied.error_message());
      }
      origins_given = origins_given || known.name == "cors-origins";
    }
  }

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!argument.starts_with("--")) {
      return refused("unexpected argument \"" + argument + "\"");
    }
    const flag given = split_flag(argument);
    const option* known = find_option(given.name);
    if (known == nullptr) {
      return refused("unknown option --" + given.name);
    }
    std::string value;
    // An inline value wins. Otherwise the next argument is taken as the value and skipped by the
    // loop, even when it begins with "--".
    if (given.inline_value) {
      value = *given.inline_value;
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      return refused("--" + given.name + " needs a value");
    }
    if (const result<nothing> applied = apply(*known, parsed, value, "--" + given.name); !applied) {
      return refused(applied.error_message());
    }
    origins_given = origins_given || known->name == "cors-origins";
  }

  if (parsed.data_dir.empty()) {
    return refused("no data directory: set --data-dir, or HOME or XDG_DATA_HOME");
  }
  if (!origins_given) {
    parsed.cors_origins = {std::string(fernholt::settings::shell_origin),
                           std::string(fernholt::settings::dev_origin),
                           origin_of_http_url(parsed.site_url).value()};
  }
  return parse_outcome{std::move(parsed), "", false};
}

// Shows the defaults it is given, which parse_settings builds before any variable or flag is
// applied.
std::string help_text(const settings& defaults) {
  std::string text =
      "Usage: fernholt-backend [--<setting> <value>]...\n"
      "\n"
      "The local backend: authentication, tables and procedures over PostgreSQL, and the page.\n"
      "Each setting may also come from its environment variable; a flag wins over a variable.\n"
      "\n";
  for (const option& known : options()) {
    text += "  --" + std::string(known.name) + "\n";
    text += "      " + std::string(known.help) + "\n";
    text += "      variable: " + variable_name(known.name) + "\n";
    text += "      default:  " + known.shown_default(defaults) + "\n";
  }
  return text;
}

}  // namespace fernholt::config
