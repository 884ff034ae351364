#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace fernholt::realtime {

// One row change as the database trigger reports it.
struct change {
  std::string schema;
  std::string table;
  std::string type;  // INSERT, UPDATE or DELETE
  std::string commit_timestamp;
  nlohmann::json record;      // the new row; null for DELETE
  nlohmann::json old_record;  // the old row; null for INSERT
};

// A table's columns as subscribers are told them, and whether old rows go out whole (replica
// identity FULL) or as their key only.
struct column_info {
  std::string name;
  std::string type;  // PostgreSQL's type name (int4, text, _text, ...), as the client reads it
  bool key = false;
};
struct table_info {
  std::vector<column_info> columns;
  bool full_old_rows = false;
};

// NOTIFY carries at most 8000 bytes, so the trigger sends a change as "<id> <part> <parts>
// <text>" in as many notifications as its JSON needs (one for almost every row). Pieces of one
// change arrive in order and together (a transaction's notifications are queued as one), but
// the assembler does not rely on that.
class change_assembler {
 public:
  // The change once its last piece is in; nothing while pieces are missing; an error for a
  // malformed notification.
  result<std::optional<change>> take(std::string_view notification);

 private:
  struct pieces {
    std::size_t expected = 0;
    std::vector<std::optional<std::string>> parts;
    std::size_t received = 0;
  };
  // Pieces of changes whose rest never came (the listening connection dropped in between) are
  // forgotten once this many changes are incomplete.
  static constexpr std::size_t max_incomplete = 64;
  std::map<std::uint64_t, pieces> incomplete_;
};

// The change as one binding-matched event: what the client turns into
// {schema, table, commit_timestamp, eventType, new, old, errors}.
nlohmann::json change_event(const change& changed, const table_info& table,
                            const std::vector<int>& binding_ids);

}  // namespace fernholt::realtime
