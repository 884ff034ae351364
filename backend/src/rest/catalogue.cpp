/*
 * Resolves what a request names against the loaded catalogue. find_relationship picks the one join
 * an embed means, and find_function picks the one overload a call means. Relationships are derived
 * on each call from the foreign keys: direct ones in both directions, plus many-to-many through
 * join tables. These are then narrowed by the embed's name and optional hint. Overloads are
 * matched by argument names, falling back to those that take the whole body as one unnamed
 * argument. Several matches give a 300 error listing the choices; none gives an error carrying a
 * closest-name suggestion.
 */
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

// Takes copies, so sorting leaves the callers' order alone. Duplicates count, so {a, a} and {a}
// differ.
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
  // Only a function with exactly one argument, and that one unnamed, qualifies. A query-string
  // call never does.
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
  // Sorting lets names be compared as sets, whatever order the request or catalogue lists them in.
  std::sort(names.begin(), names.end());
  return "(" + join(names) + ")";
}

// The nearest overload by its arguments when the name exists, else the nearest function name.
std::optional<std::string> suggestion(const catalogue& schema, std::string_view name,
                                      const std::vector<std::string>& argument_names) {
  // The multimap keeps the overloads of one name adjacent. When there are none, the suggestion
  // compares function names instead.
  const auto [first, last] = schema.functions.equal_range(name);
  if (first == last) {
    std::vector<std::string> names;
    for (const auto& [known, function] : schema.functions) {
      // Equal keys sit together in map order, so comparing with the last pushed name drops
      // repeated overload names.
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
  // e.g. name f whose nearest overload is "(a, b)" gives "f(a, b)".
  return std::string(name) + *nearest;
}

// Takes the first or second member of each pair, e.g. joins {(id, author_id)} with first set give
// "(id)".
std::string columns_of(const std::vector<std::pair<std::string, std::string>>& pairs, bool first) {
  std::vector<std::string> names;
  for (const auto& pair : pairs) names.push_back(first ? pair.first : pair.second);
  return "(" + join(names) + ")";
}

std::string_view cardinality_name(relationship::kind cardinality) {
  switch (cardinality) {
    case relationship::kind::many_to_one:
      return "many-to-one";
    case relationship::kind::one_to_many:
      return "one-to-many";
    case relationship::kind::one_to_one:
      return "one-to-one";
    case relationship::kind::many_to_many:
      break;
  }
  return "many-to-many";
}

// As the details of PGRST201 word a relationship: from the parent's side.
std::string describe(const relationship& found, std::string_view parent) {
  // For many-to-many, names the join table, then each of its keys with that key's join-table
  // columns. Otherwise, names the key, then the parent's and the target's columns of the join.
  if (found.cardinality == relationship::kind::many_to_many) {
    return found.key->table + " using " + found.key->name + columns_of(found.joins, false) +
           " and " + found.far_key->name + columns_of(found.far_joins, true);
  }
  return found.key->name + " using " + std::string(parent) + columns_of(found.joins, true) +
         " and " + found.target + columns_of(found.joins, false);
}

bool is_unique(const relation_info& relation, const std::vector<std::string>& columns) {
  return std::any_of(relation.unique_keys.begin(), relation.unique_keys.end(),
                     [&](const auto& unique) { return same_set(unique, columns); });
}

// Every relationship `parent` has through one foreign key: to the table it points to, and from
// the tables that point to it.
std::vector<relationship> direct_relationships(const catalogue& schema, std::string_view parent) {
  // A key whose table also references itself produces both a many-to-one entry and an incoming
  // entry for the same parent.
  std::vector<relationship> found;
  for (const auto& key : schema.foreign_keys) {
    if (key.table == parent) {
      relationship many_to_one{
          relationship::kind::many_to_one, &key, key.referenced_table, true, {}, nullptr, {}};
      for (std::size_t i = 0; i < key.columns.size(); ++i) {
        many_to_one.joins.emplace_back(key.columns[i], key.referenced_columns[i]);
      }
      found.push_back(std::move(many_to_one));
    }
    if (key.referenced_table == parent) {
      const relation_info* embedded = schema.find_relation(key.table);
      // The incoming side is one-to-one when the referencing columns form a unique key of their
      // table, so each parent row has at most one match. An unknown table counts as not unique.
      const bool unique = embedded != nullptr && is_unique(*embedded, key.columns);
      relationship one_to_many{
          unique ? relationship::kind::one_to_one : relationship::kind::one_to_many,
          &key,
          key.table,
          unique,
          {},
          nullptr,
          {}};
      for (std::size_t i = 0; i < key.columns.size(); ++i) {
        one_to_many.joins.emplace_back(key.referenced_columns[i], key.columns[i]);
      }
      found.push_back(std::move(one_to_many));
    }
  }
  return found;
}

// A join table has keys to both sides whose columns lie within one of its unique keys, so each
// pair of rows it joins appears at most once.
std::vector<relationship> many_to_many(const catalogue& schema, std::string_view parent) {
  std::vector<relationship> found;
  for (const auto& near : schema.foreign_keys) {
    if (near.referenced_table != parent) continue;
    const relation_info* junction = schema.find_relation(near.table);
    if (junction == nullptr) continue;
    for (const auto& far : schema.foreign_keys) {
      // Pairs each key into the parent with every other key of the same table, never with itself.
      if (&far == &near || far.table != near.table) continue;
      std::vector<std::string> both = near.columns;
      both.insert(both.end(), far.columns.begin(), far.columns.end());
      // Every column of both keys must lie inside a single unique key, e.g. unique (post_id,
      // tag_id) covers keys on post_id and on tag_id.
      const bool keyed =
          std::any_of(junction->unique_keys.begin(), junction->unique_keys.end(), [&](auto& u) {
            return std::all_of(both.begin(), both.end(),
                               [&](const std::string& column) { return contains(u, column); });
          });
      if (!keyed) continue;
      relationship through{
          relationship::kind::many_to_many, &near, far.referenced_table, false, {}, &far, {}};
      for (std::size_t i = 0; i < near.columns.size(); ++i) {
        through.joins.emplace_back(near.referenced_columns[i], near.columns[i]);
      }
      for (std::size_t i = 0; i < far.columns.size(); ++i) {
        through.far_joins.emplace_back(far.columns[i], far.referenced_columns[i]);
      }
      found.push_back(std::move(through));
    }
  }
  return found;
}

// Whether the embed's name picks this relationship: the table or view itself, the key's
// constraint, or (toward the row a key points to) the key's single column.
bool named_by(const relationship& candidate, std::string_view target) {
  // A many-to-many candidate is picked only by its target's name. A single-column name matches the
  // parent-side join column, except for one-to-many.
  if (candidate.target == target) return true;
  if (candidate.cardinality == relationship::kind::many_to_many) return false;
  if (candidate.key->name == target) return true;
  return candidate.joins.size() == 1 && candidate.joins.front().first == target &&
         candidate.cardinality != relationship::kind::one_to_many;
}

bool hinted_by(const relationship& candidate, std::string_view hint) {
  // An empty hint accepts every candidate. For many-to-many the hint must name the join table;
  // otherwise it may name the constraint or any column on either side of the key.
  if (hint.empty()) return true;
  if (candidate.cardinality == relationship::kind::many_to_many) {
    return candidate.key->table == hint;
  }
  const foreign_key& key = *candidate.key;
  return key.name == hint || contains(key.columns, hint) || contains(key.referenced_columns, hint);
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
  std::vector<relationship> candidates = direct_relationships(schema, parent);
  for (auto& through : many_to_many(schema, parent)) candidates.push_back(std::move(through));
  for (auto& candidate : candidates) {
    // Candidates whose target is not a known table or view are dropped before any matching.
    if (schema.find_relation(candidate.target) == nullptr) continue;
    if (named_by(candidate, target) && hinted_by(candidate, hint)) {
      found.push_back(std::move(candidate));
    }
  }
  if (found.size() == 1) return found.front();
  if (found.empty()) return unknown_relationship(parent, target, hint);
  const std::string between = "'" + std::string(parent) + "' and '" + std::string(target) + "'";
  nlohmann::json details = nlohmann::json::array();
  std::string choices;
  for (const auto& candidate : found) {
    details.push_back({{"cardinality", std::string(cardinality_name(candidate.cardinality))},
                       {"embedding", std::string(parent) + " with " + candidate.target},
                       {"relationship", describe(candidate, parent)}});
    if (!choices.empty()) choices += ", ";
    // Each suggestion is target!name, naming the join table for many-to-many and the constraint
    // otherwise, which is exactly what hinted_by accepts.
    const std::string& name = candidate.cardinality == relationship::kind::many_to_many
                                  ? candidate.key->table
                                  : candidate.key->name;
    choices += "'" + std::string(target) + "!" + name + "'";
  }
  api_error ambiguous =
      rest_error(300, "PGRST201",
                 "Could not embed because more than one relationship was found for " + between, {},
                 "Try changing '" + std::string(target) + "' to one of the following: " + choices +
                     ". Find the desired relationship in the 'details' key.");
  // The candidate array replaces the body's details field.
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
    // With single_object, only one-argument json or jsonb overloads are taken, as whole-body
    // matches, whatever names were given.
    if (single_object) {
      if (candidate.args.size() == 1 && is_json(candidate.args.front().type)) {
        named.push_back({&candidate, true});
      }
      continue;
    }
    // A body that is not JSON is for an unnamed argument only, never for a call without any.
    const bool json_or_query = body == call_body::json || body == call_body::query;
    // An overload that matches by name is never also taken as a whole-body match. If any overload
    // matches by name, the whole-body candidates are ignored.
    if ((json_or_query || !candidate.args.empty()) && takes(candidate, argument_names)) {
      named.push_back({&candidate, false});
    } else if (receives_body(candidate, body)) {
      whole_body.push_back({&candidate, true});
    }
  }
  const std::vector<function_match>& chosen = named.empty() ? whole_body : named;
  if (chosen.size() == 1) return chosen.front();
  if (chosen.empty()) {
    // Sorted, so the error text does not depend on the order of names in the request.
    std::vector<std::string> sorted = argument_names;
    std::sort(sorted.begin(), sorted.end());
    return unknown_function(name, sorted, body, suggestion(schema, name, argument_names));
  }
  // Sorted, so the message does not depend on the order the catalogue lists overloads in.
  std::vector<std::string> overloads;
  for (const auto& candidate : chosen) {
    std::vector<std::string> signature;
    for (const auto& arg : candidate.function->args) {
      // An unnamed argument shows only its type, e.g. public.f(a => integer, text).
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
