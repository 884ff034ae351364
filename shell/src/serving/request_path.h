#pragma once

#include <string>
#include <string_view>

#include "serving/embedded_files.h"

namespace fernholt::serving {

// The request path in the form of the table's keys: one trailing "/" dropped, percent-decoded as
// browsers do (a malformed escape stands as written), starting with "/". The bare root (empty, or
// "/") is the entry page "/index.html".
std::string table_key(std::string_view request_path);

// The entry that answers a key: the first of its page candidates (common/page_path.h) that the
// table holds. nullptr when none is, which a missing file always is.
const embedded_file* resolve(const embedded_table& table, std::string_view key);

}  // namespace fernholt::serving
