/*
 * Turns one row of a query that selects object_columns into an object_info, and reads that row's
 * last column, the object's version, on its own.
 */
#include "storage/object_rows.h"

#include <charconv>

namespace fernholt::storage {

object_info object_from_row(const db::rows& rows, int row) {
  object_info info;
  info.id = std::string(rows.value(row, 0));
  info.bucket = std::string(rows.value(row, 1));
  info.path = std::string(rows.value(row, 2));
  info.content_type = std::string(rows.value(row, 3));
  info.cache_control = std::string(rows.value(row, 4));
  const std::string_view size = rows.value(row, 5);
  // If the size text is not a decimal number, from_chars leaves info.size at its default of 0
  // rather than failing the row.
  std::from_chars(size.data(), size.data() + size.size(), info.size);
  info.etag = std::string(rows.value(row, 6));
  info.created_at = std::string(rows.value(row, 7));
  info.updated_at = std::string(rows.value(row, 8));
  return info;
}

std::string version_of_row(const db::rows& rows, int row) {
  // The version is the final column of object_columns, so its index is object_column_count - 1,
  // which is 9.
  return std::string(rows.value(row, object_column_count - 1));
}

}  // namespace fernholt::storage
