#pragma once

#include <string>
#include <string_view>

#include "db/connection.h"
#include "storage/store.h"

namespace fernholt::storage {

// The select list that object_from_row reads, for a query over storage.objects aliased "o".
// Its last column is the object's version (the file holding its bytes).
inline constexpr std::string_view object_columns =
    "o.id::text, o.bucket_id, o.name, o.metadata->>'mimetype', o.metadata->>'cacheControl', "
    "o.metadata->>'size', o.metadata->>'eTag', to_json(o.created_at)#>>'{}', "
    "to_json(o.updated_at)#>>'{}', o.version::text";
inline constexpr int object_column_count = 10;

object_info object_from_row(const db::rows& rows, int row);
std::string version_of_row(const db::rows& rows, int row);

}  // namespace fernholt::storage
