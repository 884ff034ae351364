#pragma once

#include <string>
#include <string_view>

#include "serving/embedded_files.h"

namespace fernholt::serving {

// Decodes every "%XX" escape. An escape that is not two hexadecimal digits stays as it stands,
// as browsers treat it, so no request path is rejected for its spelling alone.
std::string percent_decode(std::string_view text);

// The request path in the form of the table's keys: one trailing "/" dropped, percent-decoded,
// starting with "/". The bare root (empty, or "/") is the entry page "/index.html".
std::string table_key(std::string_view request_path);

// The entry that answers a key: the key itself, then the key with ".html", then with
// "/index.html", then the entry page, so that the page's own routes reach its router.
// nullptr when none of them is in the table.
const embedded_file* resolve(const embedded_table& table, std::string_view key);

}  // namespace fernholt::serving
