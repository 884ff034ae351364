#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "storage/store.h"

namespace fernholt::functions {

// Where things go in the data-export archive (README.md in the repository describes the same):
//   README.txt                    what the archive holds, for the person who opens it
//   account.json                  the account: e-mail, times, metadata, sign-in methods, sessions
//   objects.json                  every stored file: bucket, path, type, size, times
//   tables/<table>.json           one JSON array of the account's rows per table
//   files/<bucket>/<path>         every stored file, byte for byte (photos as taken)
inline constexpr std::string_view readme_entry = "README.txt";
inline constexpr std::string_view account_entry = "account.json";
inline constexpr std::string_view objects_entry = "objects.json";

std::string table_entry(std::string_view table);
std::string object_entry(const storage::object_ref& object);

// "fernholt-YYYY-MM-DD.zip" for the UTC day of `at`, as the page names the download.
std::string export_file_name(std::chrono::system_clock::time_point at);

// The README of an archive made at `at` (UTC, ISO 8601).
std::string export_readme(std::chrono::system_clock::time_point at);

}  // namespace fernholt::functions
