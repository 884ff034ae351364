/*
 * Prepares the backend's data directory and guards it with a lock file. prepare_data_dir creates
 * the folder and its secrets subfolder at mode 0700 through make_folder, and when a root process
 * keeps its own cluster there, it lets the postgres group pass through. data_dir_lock::take then
 * opens backend.lock, takes a non-blocking exclusive flock and writes its own pid into the file,
 * so a second process that fails to get the lock can name the holder in its error. The lock lasts
 * as long as the descriptor stays open, and the move-only lock object owns that descriptor.
 */
#include "app/data_dir.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fernholt::app {

namespace fs = std::filesystem;

namespace {

std::string reason() { return std::strerror(errno); }

// The mode is set with chmod only when the folder is made here, so it is exact whatever the umask
// left; an existing folder keeps its mode but must still be a folder this process can read, write
// and enter.
result<nothing> make_folder(const std::string& path, mode_t mode) {
  std::error_code failed;
  if (!fs::exists(path, failed)) {
    fs::create_directories(path, failed);
    if (failed) {
      return error{"cannot create the folder " + path + ": " + failed.message()};
    }
    if (chmod(path.c_str(), mode) != 0) {
      return error{"cannot set the mode of " + path + ": " + reason()};
    }
  }
  if (!fs::is_directory(path, failed)) {
    return error{path + " is not a folder"};
  }
  if (access(path.c_str(), R_OK | W_OK | X_OK) != 0) {
    return error{"cannot use the folder " + path + ": " + reason()};
  }
  return nothing{};
}

// The cluster's server runs as postgres and must pass through the data directory to reach its
// own folder; the group lets it do that without opening the directory to everyone.
result<nothing> open_to_server_group(const std::string& path) {
  const group* postgres = getgrnam("postgres");
  if (postgres == nullptr) {
    return nothing{};  // the cluster's own start reports the missing user
  }
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    return error{"cannot inspect " + path + ": " + reason()};
  }
  // Only a root-owned folder at exactly 0700 is changed; for example, mode 0750, or owner uid
  // 1000, returns without touching anything.
  if (status.st_uid != 0 || (status.st_mode & 07777) != S_IRWXU) {
    return nothing{};  // a folder set up otherwise on purpose is left as it is
  }
  // 0710 with the postgres group lets the server enter the folder but not list it.
  if (chown(path.c_str(), 0, postgres->gr_gid) != 0 ||
      chmod(path.c_str(), S_IRWXU | S_IXGRP) != 0) {
    return error{"cannot let the postgres user into " + path + ": " + reason()};
  }
  return nothing{};
}

}  // namespace

result<nothing> prepare_data_dir(const std::string& path, bool holds_managed_cluster) {
  if (const result<nothing> made = make_folder(path, S_IRWXU); !made) {
    return made;
  }
  // Only root may hand the folder to another group, and only a cluster kept in the folder needs
  // the group's access.
  if (holds_managed_cluster && geteuid() == 0) {
    if (const result<nothing> opened = open_to_server_group(path); !opened) {
      return opened;
    }
  }
  return make_folder(path + "/secrets", S_IRWXU);
}

result<data_dir_lock> data_dir_lock::take(const std::string& data_dir) {
  const std::string path = data_dir + "/backend.lock";
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor < 0) {
    return error{"cannot open " + path + ": " + reason()};
  }
  // LOCK_NB makes a second backend fail at once instead of waiting; the kernel drops the flock
  // when the descriptor closes, including when the process dies.
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    std::array<char, 32> holder{};
    // At most 31 bytes are read, so the buffer keeps a zero byte at the end.
    const ssize_t got = pread(descriptor, holder.data(), holder.size() - 1, 0);
    close(descriptor);
    std::string who = got > 0 ? std::string(holder.data(), static_cast<std::size_t>(got)) : "";
    while (!who.empty() && (who.back() == '\n' || who.back() == ' ')) {
      who.pop_back();
    }
    return error{"another fernholt-backend" + (who.empty() ? "" : " (process " + who + ")") +
                 " is using the data directory " + data_dir +
                 "; stop it first or give this one another --data-dir"};
  }
  // The file is truncated first so that a longer pid left by an earlier holder leaves no stale
  // digits; for example, "12345\n" overwritten by "987\n" would otherwise read "987\n5\n".
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(descriptor, 0) != 0 ||
      pwrite(descriptor, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    close(descriptor);
    return error{"cannot write " + path + ": " + reason()};
  }
  return data_dir_lock(descriptor);
}

// The moved-from object gets -1, so its destructor closes nothing and only one object holds the
// lock.
data_dir_lock::data_dir_lock(data_dir_lock&& other) noexcept : descriptor_(other.descriptor_) {
  other.descriptor_ = -1;
}

data_dir_lock::~data_dir_lock() {
  if (descriptor_ >= 0) {
    close(descriptor_);
  }
}

}  // namespace fernholt::app
