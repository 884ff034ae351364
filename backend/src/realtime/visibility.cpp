/*
 * Sends the changed row and every caller, each tagged with its index, to
 * realtime.visible_subscribers in one query, then turns the returned indices into one flag per
 * caller.
 */
#include "realtime/visibility.h"

#include <charconv>

namespace fernholt::realtime {

db::db_result<std::vector<bool>> visible_to(db::connection& conn, const change& changed,
                                            const std::vector<db::caller>& callers) {
  nlohmann::json subscribers = nlohmann::json::array();
  for (std::size_t index = 0; index < callers.size(); ++index) {
    subscribers.push_back(
        {{"id", index}, {"role", callers[index].role}, {"claims", callers[index].claims.dump()}});
  }
  const nlohmann::json& row = changed.type == "DELETE" ? changed.old_record : changed.record;
  auto read =
      conn.exec("SELECT realtime.visible_subscribers($1, $2, $3, $4::jsonb, $5::jsonb)",
                {changed.schema, changed.table, changed.type, row.dump(), subscribers.dump()});
  if (!read) return read.failure();
  std::vector<bool> visible(callers.size(), false);
  for (int line = 0; line < read.value().count(); ++line) {
    const std::string_view text = read.value().value(line, 0);
    std::size_t index = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), index);
    // A row that does not parse as a number, or that names an index past the callers, is ignored,
    // and a caller never named stays false. Example: three callers with rows "0" and "2" give
    // {true, false, true}.
    if (failure == std::errc() && index < visible.size()) visible[index] = true;
  }
  return visible;
}

}  // namespace fernholt::realtime
