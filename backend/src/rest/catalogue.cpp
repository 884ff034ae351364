#include "rest/catalogue.h"

#include <algorithm>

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
                                                bool single_object) {
  std::vector<function_match> named;
  std::vector<function_match> whole_body;
  const auto [first, last] = schema.functions.equal_range(name);
  for (auto it = first; it != last; ++it) {
    const function_info& candidate = it->second;
    const bool one_json = candidate.args.size() == 1 && is_json(candidate.args.front().type);
    if (one_json && (single_object || candidate.args.front().name.empty())) {
      whole_body.push_back({&candidate, true});
      continue;
    }
    if (single_object) continue;
    bool fits = true;
    for (const auto& given : argument_names) {
      fits = fits && std::any_of(candidate.args.begin(), candidate.args.end(),
                                 [&](const function_arg& arg) { return arg.name == given; });
    }
    for (const auto& arg : candidate.args) {
      fits = fits && (arg.has_default || contains(argument_names, arg.name));
    }
    if (fits) named.push_back({&candidate, false});
  }
  const std::vector<function_match>& chosen = named.empty() ? whole_body : named;
  if (chosen.size() == 1) return chosen.front();
  if (chosen.empty()) {
    std::vector<std::string> sorted = argument_names;
    std::sort(sorted.begin(), sorted.end());
    return unknown_function(name, sorted);
  }
  const std::string qualified = "public." + std::string(name);
  std::string overloads;
  for (const auto& candidate : chosen) {
    std::vector<std::string> signature;
    for (const auto& arg : candidate.function->args)
      signature.push_back(arg.name + " => " + arg.type);
    if (!overloads.empty()) overloads += ", ";
    overloads += qualified + "(" + join(signature) + ")";
  }
  return rest_error(300, "PGRST203",
                    "Could not choose the best candidate function between: " + overloads, {},
                    "Try renaming the parameters or the function itself in the database so "
                    "function overloading can be resolved");
}

}  // namespace fernholt::rest
