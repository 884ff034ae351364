/*
 * Looks a specimen up in a transaction run as the caller, so the database's row rules decide
 * whether it is visible. The one row found becomes an owner id plus whether the caller is that
 * owner.
 */
#include "functions/specimen_access.h"

#include <optional>

#include "db/transaction.h"
#include "functions/arguments.h"
#include "functions/reply.h"

namespace fernholt::functions {

result<visible_specimen, api_error> find_visible_specimen(const invocation& call,
                                                          const function_context& context,
                                                          std::string_view specimen_id) {
  // One refusal value serves the malformed-id case and the not-visible case, so the two answers
  // are identical.
  const api_error not_found = coded_refusal(404, "specimen_not_found", "Specimen not found");
  if (!is_uuid(specimen_id)) return not_found;
  auto conn = context.database.acquire();
  if (!conn) return database_fault("borrow a connection", conn.failure());
  std::optional<std::string> owner;
  auto read = db::in_transaction(
      *conn.value(), call.caller, [&](db::connection& tx) -> db::db_result<nothing> {
        auto found = tx.exec("SELECT user_id::text FROM public.specimens_v4 WHERE id = $1::uuid",
                             {std::string(specimen_id)});
        if (!found) return found.failure();
        // Any row count other than one leaves owner empty, which turns into the 404 below.
        if (found.value().count() == 1) owner = std::string(found.value().value(0, 0));
        return nothing{};
      });
  if (!read) return database_fault("look up a specimen", read.failure());
  if (!owner) return not_found;
  return visible_specimen{*owner, *owner == call.user_id};
}

}  // namespace fernholt::functions
