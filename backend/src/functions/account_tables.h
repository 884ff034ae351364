#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fernholt::functions {

// A table in `public` that holds an account's rows, and how to find them. The conditions are
// fixed SQL over the row alias `t` with the account id as $1; nothing from a request enters them.
struct account_table {
  std::string_view name;
  std::string_view owned;  // e.g. "t.user_id = $1::uuid"
  std::string_view order;  // a stable order for people reading the export
};

// Every table of `public` that holds rows of one account, parents before children. The shared
// catalogues (pot_sizes, soil_types, species, species_care) hold nobody's rows and are not
// listed. A grant belongs to both its guardian and its sitter; care logged by a sitter on a
// guardian's plant is the guardian's.
const std::vector<account_table>& account_tables();

// SELECT of the account's rows of a table as one JSON array, indented for people to read.
std::string rows_document_sql(const account_table& table);

// DELETE of the account's rows of a table.
std::string delete_rows_sql(const account_table& table);

}  // namespace fernholt::functions
