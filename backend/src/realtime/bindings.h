#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/result.h"
#include "realtime/change.h"
#include "realtime/filters.h"

namespace fernholt::realtime {

// One `postgres_changes` entry of a join: which changes of which table, and the row filter. The
// join reply echoes each entry with its id, and events carry the ids of the bindings they
// match; the client pairs them up by position and by the echoed values.
struct binding {
  int id = 0;
  std::string event;   // INSERT, UPDATE, DELETE or * (upper case)
  std::string schema;  // "*": every schema
  std::string table;   // empty: every table of the schema
  std::vector<row_condition> conditions;
  nlohmann::json echo;  // the entry as the client sent it, with the id
};

// Reads one entry of `config.postgres_changes`; errors are shown to the client in the reply.
result<binding> parse_binding(const nlohmann::json& entry, int id);

// Whether a change is one the binding asked for: its event, table and filter (a deleted row is
// filtered on its old values).
bool binding_wants(const binding& wanted, const change& changed);

}  // namespace fernholt::realtime
