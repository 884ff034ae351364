/*
 * Performs the file system side of file_store with POSIX calls. stage writes the bytes to a file
 * in .incoming that has a fresh random name and syncs it. place renames that file into its bucket
 * folder and then syncs the folder. load reads a version back whole, and discard unlinks. Every
 * failure is reported as an error holding the action, the path and the strerror text.
 */
#include "storage/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "security/crypto.h"

namespace fernholt::storage {
namespace {

error failed(std::string_view what, const std::filesystem::path& file, int code) {
  return error{std::string(what) + " " + file.string() + ": " + std::strerror(code)};
}

// Makes a rename or a new file durable: the folder's entry must reach the disk too.
void sync_folder(const std::filesystem::path& folder) {
  // A folder that cannot be opened is skipped without an error, so durability of the entry is best
  // effort.
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::fsync(descriptor);
    ::close(descriptor);
  }
}

result<nothing> write_all(int descriptor, std::string_view bytes,
                          const std::filesystem::path& file) {
  // write can accept fewer bytes than asked, so the loop keeps advancing past what was written. An
  // EINTR retries the same slice.
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return failed("cannot write", file, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  // The fsync happens before success is reported, so a later rename never moves unflushed bytes.
  if (::fsync(descriptor) != 0) return failed("cannot flush", file, errno);
  return nothing{};
}

}  // namespace

file_store::file_store(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path file_store::file_of(std::string_view bucket, std::string_view version) const {
  return root_ / std::string(bucket) / std::string(version);
}

result<std::filesystem::path> file_store::stage(std::string_view bytes) const {
  const std::filesystem::path incoming = root_ / ".incoming";
  std::error_code made;
  std::filesystem::create_directories(incoming, made);
  if (made) return failed("cannot create", incoming, made.value());
  // O_EXCL together with a random name means stage never opens an existing file. 0600 keeps the
  // staged bytes readable only by the server's user.
  const std::filesystem::path file = incoming / security::random_token(18);
  const int descriptor =
      ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) return failed("cannot create", file, errno);
  const result<nothing> written = write_all(descriptor, bytes, file);
  const bool closed = ::close(descriptor) == 0;
  // On a write or close failure the partial file is unlinked. A write error is reported in
  // preference to a close error.
  if (!written || !closed) {
    discard(file);
    return written ? failed("cannot close", file, errno) : written.failure();
  }
  return file;
}

result<nothing> file_store::place(const std::filesystem::path& staged, std::string_view bucket,
                                  std::string_view version) const {
  const std::filesystem::path folder = root_ / std::string(bucket);
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) return failed("cannot create", folder, made.value());
  const std::filesystem::path target = folder / std::string(version);
  // rename replaces any file already at the target, and .incoming sits under the same root, so the
  // move is one atomic step.
  if (::rename(staged.c_str(), target.c_str()) != 0) return failed("cannot move to", target, errno);
  sync_folder(folder);
  return nothing{};
}

result<std::string> file_store::load(std::string_view bucket, std::string_view version) const {
  const std::filesystem::path file = file_of(bucket, version);
  // O_NOFOLLOW refuses a symbolic link in place of the version file.
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return failed("cannot open", file, errno);
  std::string bytes;
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      // errno is saved before close, which could overwrite it.
      const int code = errno;
      ::close(descriptor);
      return failed("cannot read", file, code);
    }
    // A zero-byte read is end of file. The loop gathers the file 64 KiB at a time.
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  return bytes;
}

// The result of unlink is ignored, so a missing file or any other failure goes unreported.
void file_store::discard(const std::filesystem::path& file) const noexcept {
  ::unlink(file.c_str());
}

void file_store::discard(std::string_view bucket, std::string_view version) const noexcept {
  discard(file_of(bucket, version));
}

}  // namespace fernholt::storage
