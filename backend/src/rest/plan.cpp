/*
 * Looks up a row source's columns by exact name, first match wins, and builds a source from a
 * catalogue relation.
 */
#include "rest/plan.h"

namespace fernholt::rest {

const column_info* row_source::find_column(std::string_view column) const {
  for (const auto& known : *columns) {
    if (known.name == column) return &known;
  }
  return nullptr;
}

row_source source_of(const relation_info& relation) {
  return row_source{relation.name, &relation.columns, relation.name};
}

}  // namespace fernholt::rest
