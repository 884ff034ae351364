// list-sessions: {} → {sessions: [{id, current, user_agent, ip, refreshed_at, updated_at}]},
// the caller's sessions that have not ended, the one of this access token marked current.
#include "functions/catalogue.h"
#include "functions/reply.h"

namespace fernholt::functions {
namespace {

nlohmann::json text_or_null(const db::rows& rows, int row, int column) {
  const auto value = rows.get(row, column);
  return value ? nlohmann::json(std::string(*value)) : nlohmann::json(nullptr);
}

function_result run(const invocation& call, const function_context& context) {
  auto conn = context.database.acquire();
  if (!conn) return database_fault("borrow a connection", conn.failure());
  // Sessions live in the auth schema, which only the backend's own role reads.
  auto found = (*conn.value())
                   .exec(
                       "SELECT id, user_agent, host(ip), auth.iso(refreshed_at), "
                       "       auth.iso(updated_at) "
                       "FROM auth.sessions "
                       "WHERE user_id = $1::uuid AND (not_after IS NULL OR not_after > now()) "
                       "ORDER BY coalesce(refreshed_at, updated_at) DESC, id",
                       {call.user_id});
  if (!found) return database_fault("list sessions", found.failure());
  const db::rows& rows = found.value();
  nlohmann::json sessions = nlohmann::json::array();
  for (int row = 0; row < rows.count(); ++row) {
    sessions.push_back({{"id", rows.value(row, 0)},
                        {"current", rows.value(row, 0) == call.session_id},
                        {"user_agent", text_or_null(rows, row, 1)},
                        {"ip", text_or_null(rows, row, 2)},
                        {"refreshed_at", text_or_null(rows, row, 3)},
                        {"updated_at", text_or_null(rows, row, 4)}});
  }
  return json_reply({{"sessions", std::move(sessions)}});
}

}  // namespace

function_entry list_sessions() { return {"list-sessions", access::user, run}; }

}  // namespace fernholt::functions
