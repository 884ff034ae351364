#pragma once

#include <string_view>

#include "common/result.h"
#include "http/api_error.h"
#include "rest/catalogue.h"
#include "rest/plan.h"
#include "rest/query.h"

namespace fernholt::rest {

// The table or view a request names.
result<const relation_info*, api_error> resolve_relation(const catalogue& schema,
                                                         std::string_view name);

// The whole query over `source`: the top level's select list, filters and order, and every level
// embedded in it. Errors come in the order the request names things: a level's select list (an
// embedded resource's level in its place), then its filters, then its order; after them PGRST108
// for a filter or modifier on an embedded resource the select list does not have.
result<level_plan, api_error> resolve_query(const catalogue& schema, const table_query& query,
                                            const row_source& source);

// Only the top level's filters and order, which choose the rows an UPDATE or DELETE writes.
result<level_plan, api_error> resolve_conditions(const catalogue& schema, const table_query& query,
                                                 const row_source& source);

}  // namespace fernholt::rest
