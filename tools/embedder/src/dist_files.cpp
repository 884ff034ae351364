/*
 * Lists a build folder's regular files and reads and writes whole files, turning filesystem error
 * codes into result errors that name the action and the path. The listing sorts paths so that
 * output order does not depend on directory iteration order.
 */
#include "dist_files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace fernholt::embedder {

namespace fs = std::filesystem;

namespace {

error failure(std::string_view doing, const fs::path& path, const std::error_code& code) {
  return error{std::string(doing) + " " + path.string() + ": " + code.message()};
}

}  // namespace

result<std::vector<dist_file>> list_dist_files(const fs::path& dist) {
  std::error_code code;
  if (!fs::is_directory(dist, code)) {
    return error{"not a folder: " + dist.string()};
  }
  std::vector<dist_file> files;
  // Iteration stops at the first error code, which is reported after the loop instead of being
  // thrown.
  for (fs::recursive_directory_iterator it(dist, code), end; !code && it != end;
       it.increment(code)) {
    if (it->is_regular_file(code)) {
      // generic_string() uses forward slashes, so a file at sub/a.js below dist becomes
      // "/sub/a.js" on any platform.
      files.push_back({"/" + it->path().lexically_relative(dist).generic_string(), it->path()});
    }
  }
  if (code) {
    return failure("cannot list", dist, code);
  }
  std::sort(files.begin(), files.end(),
            [](const dist_file& a, const dist_file& b) { return a.path < b.path; });
  return files;
}

result<std::string> read_file(const fs::path& file) {
  std::error_code code;
  const std::uintmax_t size = fs::file_size(file, code);
  if (code) {
    return failure("cannot read", file, code);
  }
  // The buffer is sized from file_size first, so a file that shrinks before the read fails rather
  // than returning a short string.
  std::string content(size, '\0');
  std::ifstream in(file, std::ios::binary);
  if (!in.read(content.data(), static_cast<std::streamsize>(size))) {
    return error{"cannot read " + file.string()};
  }
  return content;
}

result<bool> write_if_changed(const fs::path& file, std::string_view content) {
  std::error_code code;
  if (fs::exists(file, code)) {
    const result<std::string> existing = read_file(file);
    // When the existing file cannot be read, it is rewritten as if it differed.
    if (existing && existing.value() == content) {
      return false;
    }
  }
  fs::create_directories(file.parent_path(), code);
  if (code) {
    return failure("cannot create", file.parent_path(), code);
  }
  // The temporary file sits beside the target, so the rename stays within one folder and replaces
  // the target in one step.
  fs::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Flushing surfaces write errors before the rename, so a failed write never replaces the
    // target.
    if (!out.flush()) {
      return error{"cannot write " + temporary.string()};
    }
  }
  fs::rename(temporary, file, code);
  if (code) {
    return failure("cannot replace", file, code);
  }
  return true;
}

}  // namespace fernholt::embedder
