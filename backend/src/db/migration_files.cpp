/*
 * Reads a folder's migration files, fingerprints each with SHA-256 and decides which still have to
 * run. read_migrations yields the files sorted by name, pending_migrations filters that list
 * against the recorded names and checksums, and line_of_position turns a server error position
 * into a line of a file.
 */
#include "db/migration_files.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fernholt::db {

namespace fs = std::filesystem;

result<std::vector<migration>> read_migrations(const std::string& folder) {
  std::error_code failed;
  fs::directory_iterator entries(folder, failed);
  if (failed) {
    return error{"cannot read the migrations folder " + folder + ": " + failed.message()};
  }
  std::vector<migration> found;
  for (const fs::directory_entry& entry : entries) {
    if (!entry.is_regular_file() || entry.path().extension() != ".sql") {
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Checked after the copy: a file that cannot be opened or read leaves the stream failed, and
    // the whole read fails rather than silently skipping that migration.
    if (!in) {
      return error{"cannot read the migration " + entry.path().string()};
    }
    std::string sql = text.str();
    std::string checksum = sha256_hex(sql);
    found.push_back({entry.path().filename().string(), std::move(sql), std::move(checksum)});
  }
  // Directory iteration has no set order, so the names are sorted; with zero-padded prefixes byte
  // order is numeric order, e.g. "0002_x.sql" before "0010_y.sql".
  std::sort(found.begin(), found.end(),
            [](const migration& a, const migration& b) { return a.name < b.name; });
  return found;
}

result<std::vector<migration>> pending_migrations(std::vector<migration> available,
                                                  const std::vector<recorded_migration>& recorded) {
  std::vector<migration> pending;
  for (migration& candidate : available) {
    const auto applied =
        std::find_if(recorded.begin(), recorded.end(),
                     [&](const recorded_migration& done) { return done.name == candidate.name; });
    if (applied == recorded.end()) {
      pending.push_back(std::move(candidate));
    } else if (applied->checksum != candidate.checksum) {
      return error{"the migration " + candidate.name +
                   " changed after it was applied to this database; leave applied migrations as "
                   "they are and add a new one for the change"};
    }
  }
  return pending;
}

std::string sha256_hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
  static constexpr std::string_view hex = "0123456789abcdef";
  std::string out;
  // Each byte gives two digits, high nibble first: 0x3c becomes "3c", so SHA-256's 32 bytes give
  // 64 characters.
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0xf]);
  }
  return out;
}

std::size_t line_of_position(std::string_view text, std::size_t position) {
  std::size_t line = 1;
  std::size_t characters = 0;
  for (const char c : text) {
    // Positions count characters; UTF-8 continuation bytes do not start one.
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) {
      ++characters;
    }
    if (characters >= position) {
      break;
    }
    if (c == '\n') {
      ++line;
    }
  }
  return line;
}

}  // namespace fernholt::db
