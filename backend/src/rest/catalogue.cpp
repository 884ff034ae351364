#include "rest/catalogue.h"

#include <algorithm>

#include "rest/closest_name.h"
#include "rest/errors.h"
#include "rest/unknown_names.h"

namespace fernholt::rest {
namespace {

bool contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

bool same_set(std::vector<std::string> a, std::vector<std::string> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

bool is_json(std::string_view type) { return type == "json" || type == "jsonb"; }

// Whether the arguments given are what `function` takes: the given names less the optional
// arguments are exactly the required ones.
bool takes(const function_info& function, const std::vector<std::string>& given) {
  std::vector<std::string> required;
  std::vector<std::string> optional;
  for (const auto& arg : function.args) (arg.has_default ? optional : required).push_back(arg.name);
  std::vector<std::string> rest;
  for (const auto& name : given) {
    if (!contains(optional, name)) rest.push_back(name);
  }
  return same_set(rest, required);
}

// A function whose one argument has no name receives a body of its type whole.
bool receives_body(const function_info& function, call_body body) {
  if (function.args.size() != 1 || !function.args.front().name.empty()) return false;
  const std::string& type = function.args.front().type;
  switch (body) {
    case call_body::json:
      return is_json(type);
    case call_body::text:
      return type == "text";
    case call_body::xml:
      return type == "xml";
    case call_body::octets:
      return type == "bytea";
    case call_body::query:
      break;
  }
  return false;
}

// "(a, b)": the argument names of one overload, sorted, as the hints compare them.
std::string argument_list(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return "(" + join(names) + ")";
}

// The nearest overload by its arguments when the name exists, else the nearest function name.
std::optional<std::string> suggestion(const catalogue& schema, std::string_view name,
                                      const std::vector<std::string>& argument_names) {
  const auto [first, last] = schema.functions.equal_range(name);
  if (first == last) {
    std::vector<std::string> names;
    for (const auto& [known, function] : schema.functions) {
      if (names.empty() || names.back() != known) names.push_back(known);
    }
    return closest_name(name, names);
  }
  std::vector<std::string> overloads;
  for (auto it = first; it != last; ++it) {
    std::vector<std::string> names;
    for (const auto& arg : it->second.args) names.push_back(arg.name);
    overloads.push_back(argument_list(names));
  }
  auto nearest = closest_name(argument_list(argument_names), overloads);
  if (!nearest) return std::nullopt;
  return std::string(name) + *nearest;
}

std::string describe(const foreign_key& key) {
  return key.name + " using " + key.table + "(" + join(key.columns) + ") and " +
         key.referenced_table + "(" + join(key.referenced_columns) + ")";
}

}  // namespace

const column_info* relation_info::find_column(std::string_view column) const {
  for (const auto& known : columns) {
    if (known.name == column) return &known;
  }
  return nullptr;
}

const relation_info* catalogue::find_relation(std::string_view name) const {
  const auto it = relations.find(name);
  return it == relations.end() ? nullptr : &it->second;
}

result<relationship, api_error> find_relationship(const catalogue& schema, std::string_view parent,
                                                  std::string_view target, std::string_view hint) {
  std::vector<relationship> found;
  const relation_info* embedded = schema.find_relation(target);
  for (const auto& key : schema.foreign_keys) {
    if (embedded == nullptr) break;
    const bool named = hint.empty() || key.name == hint || contains(key.columns, hint) ||
                       contains(key.referenced_columns, hint);
    if (!named) continue;
    if (key.table == parent && key.referenced_table == target) {
      relationship many_to_one{&key, true, {}};
      for (std::size_t i = 0; i < key.columns.size(); ++i) {
        many_to_one.joins.emplace_back(key.columns[i], key.referenced_columns[i]);
      }
      found.push_back(std::move(many_to_one));
    }
    if (key.referenced_table == parent && key.table == target) {
      relationship one_to_many{&key, false, {}};
      for (const auto& unique : embedded->unique_keys) {
        if (same_set(unique, key.columns)) one_to_many.to_one = true;
      }
      for (std::size_t i = 0; i < key.columns.size(); ++i) {
        one_to_many.joins.emplace_back(key.referenced_columns[i], key.columns[i]);
      }
      found.push_back(std::move(one_to_many));
    }
  }
  if (found.size() == 1) return found.front();
  if (found.empty()) return unknown_relationship(parent, target, hint);
  const std::string between = "'" + std::string(parent) + "' and '" + std::string(target) + "'";
  nlohmann::json details = nlohmann::json::array();
  std::string choices;
  for (const auto& candidate : found) {
    const bool forward = candidate.key->table == parent;
    details.push_back({{"cardinality", forward ? "many-to-one"
                                               : (candidate.to_one ? "one-to-one" : "one-to-many")},
                       {"embedding", std::string(parent) + " with " + std::string(target)},
                       {"relationship", describe(*candidate.key)}});
    if (!choices.empty()) choices += ", ";
    choices += "'" + std::string(target) + "!" + candidate.key->name + "'";
  }
  api_error ambiguous =
      rest_error(300, "PGRST201",
                 "Could not embed because more than one relationship was found for " + between, {},
                 "Try changing '" + std::string(target) + "' to one of the following: " + choices +
                     ". Find the desired relationship in the 'details' key.");
  ambiguous.body["details"] = details;
  return ambiguous;
}

result<function_match, api_error> find_function(const catalogue& schema, std::string_view name,
                                                const std::vector<std::string>& argument_names,
                                                bool single_object, call_body body) {
  std::vector<function_match> named;
  std::vector<function_match> whole_body;
  const auto [first, last] = schema.functions.equal_range(name);
  for (auto it = first; it != last; ++it) {
    const function_info& candidate = it->second;
    if (single_object) {
      if (candidate.args.size() == 1 && is_json(candidate.args.front().type)) {
        named.push_back({&candidate, true});
      }
      continue;
    }
    // A body that is not JSON is for an unnamed argument only, never for a call without any.
    const bool json_or_query = body == call_body::json || body == call_body::query;
    if ((json_or_query || !candidate.args.empty()) && takes(candidate, argument_names)) {
      named.push_back({&candidate, false});
    } else if (receives_body(candidate, body)) {
      whole_body.push_back({&candidate, true});
    }
  }
  const std::vector<function_match>& chosen = named.empty() ? whole_body : named;
  if (chosen.size() == 1) return chosen.front();
  if (chosen.empty()) {
    std::vector<std::string> sorted = argument_names;
    std::sort(sorted.begin(), sorted.end());
    return unknown_function(name, sorted, body, suggestion(schema, name, argument_names));
  }
  // Sorted, so the message does not depend on the order the catalogue lists overloads in.
  std::vector<std::string> overloads;
  for (const auto& candidate : chosen) {
    std::vector<std::string> signature;
    for (const auto& arg : candidate.function->args) {
      signature.push_back(arg.name.empty() ? arg.type : arg.name + " => " + arg.type);
    }
    overloads.push_back("public." + std::string(name) + "(" + join(signature) + ")");
  }
  std::sort(overloads.begin(), overloads.end());
  return rest_error(300, "PGRST203",
                    "Could not choose the best candidate function between: " + join(overloads), {},
                    "Try renaming the parameters or the function itself in the database so "
                    "function overloading can be resolved");
}

}  // namespace fernholt::rest
