/*
 * Builds the errors for names that the catalogue does not hold, each with its status, code,
 * message and, where given, details and hint. names_unknown_object checks a failure's code against
 * the five codes that these builders produce.
 */
#include "rest/unknown_names.h"

#include <array>
#include <string>

#include "rest/errors.h"

namespace fernholt::rest {
namespace {

// Names joined with ", "; an empty list gives an empty string, so a call with no arguments reads
// "public.f()".
std::string join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

}  // namespace

api_error unknown_relation(std::string_view name) {
  return rest_error(
      404, "PGRST205",
      "Could not find the table 'public." + std::string(name) + "' in the schema cache");
}

api_error unknown_column(std::string_view relation, std::string_view column) {
  return rest_error(
      400, "42703",
      "column " + std::string(relation) + "." + std::string(column) + " does not exist");
}

api_error unknown_written_column(std::string_view relation, std::string_view column) {
  return rest_error(400, "PGRST204",
                    "Could not find the '" + std::string(column) + "' column of '" +
                        std::string(relation) + "' in the schema cache");
}

api_error unknown_relationship(std::string_view parent, std::string_view target,
                               std::string_view hint) {
  // The quoted pair appears in both the message and the details.
  const std::string between = "'" + std::string(parent) + "' and '" + std::string(target) + "'";
  return rest_error(400, "PGRST200",
                    "Could not find a relationship between " + between + " in the schema cache",
                    "Searched for a foreign key relationship between " + between +
                        (hint.empty() ? "" : " using the hint '" + std::string(hint) + "'") +
                        " in the schema 'public', but no matches were found.");
}

api_error unknown_function(std::string_view name, const std::vector<std::string>& arguments,
                           call_body body, const std::optional<std::string>& suggestion) {
  const std::string qualified = "public." + std::string(name);
  // With arguments a and b this reads " with parameters a, b".
  const std::string parameters =
      arguments.empty() ? " without parameters" : " with parameters " + join(arguments);
  std::string searched;
  std::string called = qualified + "(" + join(arguments) + ")";
  // For text, xml and bytea bodies the whole body is one unnamed argument, so the message names
  // only the function; json and query bodies list the argument names, and json also mentions the
  // single json/jsonb form.
  switch (body) {
    case call_body::json:
      searched = parameters + " or with a single unnamed json/jsonb parameter";
      break;
    case call_body::text:
      searched = " with a single unnamed text parameter";
      called = qualified;
      break;
    case call_body::xml:
      searched = " with a single unnamed xml parameter";
      called = qualified;
      break;
    case call_body::octets:
      searched = " with a single unnamed bytea parameter";
      called = qualified;
      break;
    case call_body::query:
      searched = parameters;
      break;
  }
  // The hint is an empty string when there is no suggestion.
  return rest_error(
      404, "PGRST202", "Could not find the function " + called + " in the schema cache",
      "Searched for the function " + qualified + searched +
          ", but no matches were found in the schema cache.",
      suggestion ? "Perhaps you meant to call the function public." + *suggestion : std::string());
}

bool names_unknown_object(const api_error& failure) {
  static constexpr std::array<std::string_view, 5> codes = {"PGRST200", "PGRST202", "PGRST204",
                                                            "PGRST205", "42703"};
  // A missing code falls back to an empty string, which matches none of these.
  const auto code = failure.body.value("code", std::string());
  for (auto known : codes) {
    if (code == known) return true;
  }
  return false;
}

}  // namespace fernholt::rest
