#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace fernholt::db {

struct migration {
  std::string name;  // the file name, e.g. "0001_roles.sql"
  std::string sql;
  std::string checksum;  // SHA-256 of the file, in hexadecimal
};

struct recorded_migration {
  std::string name;
  std::string checksum;
};

// Every "*.sql" file of the folder, in byte order of their names.
result<std::vector<migration>> read_migrations(const std::string& folder);

// Those not yet recorded, in order. A recorded migration whose file changed since is an error:
// its effect is already in the database, so the change would never be applied.
result<std::vector<migration>> pending_migrations(std::vector<migration> available,
                                                  const std::vector<recorded_migration>& recorded);

std::string sha256_hex(std::string_view text);

// The 1-based line of a 1-based character position, as PostgreSQL reports error positions.
std::size_t line_of_position(std::string_view text, std::size_t position);

}  // namespace fernholt::db
