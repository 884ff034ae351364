#pragma once

#include <string>
#include <vector>

#include "rest/catalogue.h"

namespace fernholt::rest {

// Where a view's column comes from: a column of a table or of another view, as PostgreSQL records
// it for each output column of the view's query.
struct view_column {
  std::string view;
  std::string column;
  std::string source;  // the relation the column is read from
  std::string source_column;
};

// Views have no foreign keys of their own: they take those of the tables they read, for every
// key whose columns the view shows (on either side), so a view embeds and is embedded like its
// tables. Views over views are followed to their tables.
void add_view_keys(catalogue& schema, const std::vector<view_column>& columns);

}  // namespace fernholt::rest
