/*
 * Maps each page command name to a handler that decodes its arguments from the JSON object, calls
 * the matching shell service and turns the outcome into an answer. Success answers with the JSON
 * text "null" and failure with an error text. The argument helpers share one message format that
 * names the argument, the command and the reason.
 */
#include "bridge/commands.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "bridge/open_external.h"
#include "bridge/window_theme.h"

namespace fernholt::bridge {
namespace {

using json = nlohmann::json;

// Commands without a value answer with this JSON text, which the page reads as null.
constexpr std::string_view null_answer = "null";

error invalid_args(std::string_view argument, std::string_view command, std::string_view why) {
  return error{"invalid args `" + std::string(argument) + "` for command `" + std::string(command) +
               "`: " + std::string(why)};
}

// Arguments that are not a JSON object make every lookup come back missing.
const json* find_argument(const json& args, std::string_view name) {
  if (!args.is_object()) return nullptr;
  const auto it = args.find(name);
  return it == args.end() ? nullptr : &*it;
}

result<std::string> string_argument(const json& args, std::string_view name,
                                    std::string_view command) {
  const json* value = find_argument(args, name);
  if (value == nullptr) return invalid_args(name, command, "missing required key");
  if (!value->is_string()) return invalid_args(name, command, "expected a string");
  return value->get<std::string>();
}

// An absent key and an explicit null both give an empty optional.
result<std::optional<std::string>> optional_string_argument(const json& args, std::string_view name,
                                                            std::string_view command) {
  const json* value = find_argument(args, name);
  if (value == nullptr || value->is_null()) return std::optional<std::string>{};
  if (!value->is_string()) return invalid_args(name, command, "expected a string or null");
  return std::optional<std::string>{value->get<std::string>()};
}

// Worked cases: 7 gives 7; 4294967296 is unsigned but above 4294967295 and is refused; -1 is a
// signed integer below zero; 1.5 fails the integer test.
result<std::uint32_t> u32_argument(const json& args, std::string_view name,
                                   std::string_view command) {
  const json* value = find_argument(args, name);
  if (value == nullptr) return invalid_args(name, command, "missing required key");
  // JSON has one number type: 1.5 arrives as a float and -1 as a negative integer, and neither
  // is a count.
  const error not_a_count = invalid_args(name, command, "expected an unsigned 32-bit integer");
  if (!value->is_number_integer()) return not_a_count;
  // nlohmann/json stores a parsed non-negative integer as unsigned; the signed branch covers
  // integers held as signed.
  if (value->is_number_unsigned()) {
    if (value->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) return not_a_count;
    return static_cast<std::uint32_t>(value->get<std::uint64_t>());
  }
  const auto number = value->get<std::int64_t>();
  if (number < 0 || number > std::numeric_limits<std::uint32_t>::max()) return not_a_count;
  return static_cast<std::uint32_t>(number);
}

// Maps a service's success to "null" and passes its error text through.
answer to_answer(const result<nothing>& outcome) {
  if (!outcome) return error{outcome.error_message()};
  return std::string(null_answer);
}

answer open_external(shell_services& shell, const json& args) {
  auto url = string_argument(args, "url", "open_external");
  if (!url) return error{url.error_message()};
  // The URL is checked before the shell is asked, so a refused URL never reaches open_url.
  if (!is_web_url(url.value())) return error{std::string(open_external_refused)};
  return to_answer(shell.open_url(url.value()));
}

answer focus_main_window(shell_services& shell) {
  shell.focus_main_window();
  return std::string(null_answer);
}

answer update_tray_counter(shell_services& shell, const json& args) {
  const auto count = u32_argument(args, "count", "update_tray_counter");
  if (!count) return error{count.error_message()};
  return to_answer(shell.update_tray_counter(count.value()));
}

answer set_window_theme(shell_services& shell, const json& args) {
  // An absent or null theme reaches parse_window_theme as an empty optional, and the parser
  // decides what that means.
  const auto text = optional_string_argument(args, "theme", "set_window_theme");
  if (!text) return error{text.error_message()};
  const auto theme = parse_window_theme(text.value());
  if (!theme) return error{theme.error_message()};
  return to_answer(shell.set_window_theme(theme.value()));
}

}  // namespace

void dispatch(shell_services& shell, std::string_view command, const json& args, reply_fn reply) {
  if (command == "fetch_release_manifest") {
    // The reply is moved into the callback, which answers once when the fetch ends; the return
    // keeps this name from also reaching the unknown-command reply.
    shell.fetch_release_manifest([reply = std::move(reply)](result<std::string> body) {
      if (!body) return reply(error{body.error_message()});
      // Answered as a JSON string; replacement keeps a stray invalid byte from throwing here.
      reply(json(body.value()).dump(-1, ' ', false, json::error_handler_t::replace));
    });
    return;
  }
  if (command == "open_external") return reply(open_external(shell, args));
  if (command == "focus_main_window") return reply(focus_main_window(shell));
  if (command == "update_tray_counter") return reply(update_tray_counter(shell, args));
  if (command == "set_window_theme") return reply(set_window_theme(shell, args));
  reply(error{"unknown command `" + std::string(command) + "`"});
}

}  // namespace fernholt::bridge
