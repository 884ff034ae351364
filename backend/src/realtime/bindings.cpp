/*
 * Parses each client postgres_changes entry into a binding and decides whether a database change
 * matches it. Parsing checks field types and values, upper-cases the event, turns a "*" table into
 * an empty one, and keeps the raw entry with its id for the join reply. binding_wants compares the
 * event, schema and table, then applies the row conditions.
 */
#include "realtime/bindings.h"

#include <algorithm>
#include <cctype>

namespace fernholt::realtime {
namespace {

using nlohmann::json;

// A missing key and a null value both give empty text. Only a present value that is not text is an
// error.
result<std::string> optional_text(const json& entry, const char* name) {
  const auto found = entry.find(name);
  if (found == entry.end() || found->is_null()) return std::string();
  if (!found->is_string()) return error{std::string("\"") + name + "\" must be text"};
  return found->get<std::string>();
}

}  // namespace

result<binding> parse_binding(const nlohmann::json& entry, int id) {
  if (!entry.is_object()) return error{"each postgres_changes entry must be an object"};
  auto event = optional_text(entry, "event");
  auto schema = optional_text(entry, "schema");
  auto table = optional_text(entry, "table");
  auto filter = optional_text(entry, "filter");
  // Fields are checked in the order event, schema, table, filter, and the first failure is the one
  // reported.
  for (const auto* field : {&event, &schema, &table, &filter}) {
    if (!*field) return field->failure();
  }
  binding made;
  made.id = id;
  made.event = event.value();
  std::transform(made.event.begin(), made.event.end(), made.event.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // A missing event reads as empty text and is rejected here along with any unknown word.
  if (made.event != "*" && made.event != "INSERT" && made.event != "UPDATE" &&
      made.event != "DELETE") {
    return error{"event must be INSERT, UPDATE, DELETE or *"};
  }
  made.schema = schema.value();
  if (made.schema.empty()) return error{"each postgres_changes entry names its schema"};
  // An empty table means every table. A filter on such a binding is refused just below.
  made.table = table.value() == "*" ? std::string() : table.value();
  if (!filter.value().empty()) {
    if (made.table.empty()) return error{"a filter needs a table"};
    auto conditions = parse_filter(filter.value());
    if (!conditions) return conditions.failure();
    made.conditions = std::move(conditions).value();
  }
  made.echo = entry;
  made.echo["id"] = id;
  return made;
}

bool binding_wants(const binding& wanted, const change& changed) {
  if (wanted.event != "*" && wanted.event != changed.type) return false;
  if (wanted.schema != "*" && wanted.schema != changed.schema) return false;
  if (!wanted.table.empty() && wanted.table != changed.table) return false;
  if (wanted.conditions.empty()) return true;
  // A DELETE carries its values in old_record, so the conditions are checked against those. Every
  // other event is checked against the new record.
  return row_meets(wanted.conditions,
                   changed.type == "DELETE" ? changed.old_record : changed.record);
}

}  // namespace fernholt::realtime
