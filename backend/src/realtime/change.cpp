/*
 * Turns database change notifications into change records and into the events sent to clients.
 * Each notification starts with "id part parts " followed by a slice of JSON. change_assembler
 * gathers the slices of one id until all have arrived, joins them in part order and parses the
 * whole. change_event shapes a change, together with its table's column list, into the payload for
 * the matching bindings, cutting old rows down to their key unless the table keeps full old rows.
 */
#include "realtime/change.h"

#include <charconv>

namespace fernholt::realtime {
namespace {

using nlohmann::json;

// Reads decimal digits and requires a space right after them, then drops both. For "12 1 3 {…" it
// yields 12 and leaves "1 3 {…". Digits that run to the end of the text fail.
bool read_number(std::string_view& text, std::uint64_t& number) {
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (failure != std::errc() || end == text.data() + text.size() || *end != ' ') return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
  return true;
}

result<change> change_of(const std::string& text) {
  const json parsed = json::parse(text, nullptr, false);
  if (!parsed.is_object()) return error{"a change notification is not a JSON object"};
  // A missing or non-text field becomes empty text, which the check below then rejects for schema,
  // table and type.
  const auto text_field = [&](const char* name) -> std::string {
    const auto found = parsed.find(name);
    return found != parsed.end() && found->is_string() ? found->get<std::string>() : "";
  };
  change made{text_field("schema"),
              text_field("table"),
              text_field("type"),
              text_field("commit_timestamp"),
              parsed.value("record", json()),
              parsed.value("old_record", json())};
  if (made.schema.empty() || made.table.empty() ||
      (made.type != "INSERT" && made.type != "UPDATE" && made.type != "DELETE")) {
    return error{"a change notification lacks its table or type"};
  }
  return made;
}

// A row that is not an object gives an empty object. Key columns missing from the row are skipped.
json key_only(const json& row, const table_info& table) {
  json kept = json::object();
  if (!row.is_object()) return kept;
  for (const column_info& column : table.columns) {
    if (!column.key) continue;
    if (const auto found = row.find(column.name); found != row.end()) {
      kept[column.name] = *found;
    }
  }
  return kept;
}

}  // namespace

result<std::optional<change>> change_assembler::take(std::string_view notification) {
  std::uint64_t id = 0;
  std::uint64_t part = 0;
  std::uint64_t parts = 0;
  // The part must lie in 1..parts, and the count may not exceed 100 000, which bounds the resize
  // below.
  if (!read_number(notification, id) || !read_number(notification, part) ||
      !read_number(notification, parts) || part == 0 || parts == 0 || part > parts ||
      parts > 100'000) {
    return error{"a change notification does not start with its id and part"};
  }
  // A single-part change is parsed at once and never touches incomplete_.
  if (parts == 1) {
    auto made = change_of(std::string(notification));
    if (!made) return made.failure();
    return std::optional<change>(std::move(made).value());
  }
  pieces& gathering = incomplete_[id];
  // A new entry has expected 0, so the first piece of an id sets the count and makes one empty
  // slot per part.
  if (gathering.expected == 0) {
    gathering.expected = parts;
    gathering.parts.resize(parts);
  } else if (gathering.expected != parts) {
    incomplete_.erase(id);
    return error{"pieces of one change disagree on their count"};
  }
  auto& slot = gathering.parts[part - 1];
  // A repeated piece is ignored, so received counts distinct parts only.
  if (!slot) {
    slot = std::string(notification);
    ++gathering.received;
  }
  // While the change is incomplete, entries are removed from the front of incomplete_ until at
  // most max_incomplete remain. This can include the entry just stored.
  if (gathering.received < gathering.expected) {
    while (incomplete_.size() > max_incomplete) incomplete_.erase(incomplete_.begin());
    return std::optional<change>();
  }
  std::string whole;
  // Slots are joined by part number, not by arrival order. Every slot is filled at this point
  // because received equals expected.
  for (const auto& each : gathering.parts) whole += *each;
  incomplete_.erase(id);
  auto made = change_of(whole);
  if (!made) return made.failure();
  return std::optional<change>(std::move(made).value());
}

json change_event(const change& changed, const table_info& table,
                  const std::vector<int>& binding_ids) {
  json columns = json::array();
  for (const column_info& column : table.columns) {
    columns.push_back({{"name", column.name}, {"type", column.type}});
  }
  json data = {{"schema", changed.schema},
               {"table", changed.table},
               {"commit_timestamp", changed.commit_timestamp},
               {"type", changed.type},
               {"columns", std::move(columns)},
               {"errors", nullptr}};
  // A DELETE carries no record, and an INSERT carries no old_record.
  if (changed.type != "DELETE") data["record"] = changed.record;
  if (changed.type != "INSERT") {
    // As with the hosted service, old rows go out whole only for tables that keep them whole
    // (REPLICA IDENTITY FULL); otherwise their key says which row it was.
    data["old_record"] =
        table.full_old_rows ? changed.old_record : key_only(changed.old_record, table);
  }
  return {{"ids", binding_ids}, {"data", std::move(data)}};
}

}  // namespace fernholt::realtime
