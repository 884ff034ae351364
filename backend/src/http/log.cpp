#include "http/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

namespace fernholt::http {

namespace {

std::string escaped(std::string_view text) {
  static constexpr std::string_view hex = "0123456789ABCDEF";
  std::string safe;
  safe.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f) {
      safe.push_back('%');
      safe.push_back(hex[byte >> 4]);
      safe.push_back(hex[byte & 0xf]);
    } else {
      safe.push_back(c);
    }
  }
  return safe;
}

std::string utc_time(std::chrono::system_clock::time_point at) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  std::array<char, 32> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &parts);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() % 1000;
  std::array<char, 8> fraction{};
  std::snprintf(fraction.data(), fraction.size(), ".%03lldZ", static_cast<long long>(millis));
  return std::string(text.data(), length) + fraction.data();
}

// One write per line: the kernel keeps each write whole and in order against the others on the
// same open file, so a line costs one system call.
void write_whole(int descriptor, std::string_view line) {
  while (!line.empty()) {
    const ssize_t written = ::write(descriptor, line.data(), line.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // nowhere to log to; the server goes on
    line.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string with_newline(std::string_view text) {
  std::string line;
  line.reserve(text.size() + 1);
  line.append(text);
  line.push_back('\n');
  return line;
}

// The log file and its rotation. The lock is held for a line's write, so no thread writes to a
// file that another is moving aside.
struct log_file {
  std::mutex lock;
  std::string path;
  std::size_t max_bytes = 0;
  std::size_t kept = 0;
  int descriptor = -1;
  std::size_t size = 0;
};

log_file& the_file() {
  static log_file file;
  return file;
}

// Set once before the server's threads start, read by them after.
std::atomic<bool> file_open{false};

int open_for_append(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

// `path` becomes `path.1`, `path.1` becomes `path.2`, …; the oldest is dropped. A failure leaves
// the current file in use: a full log is better than none.
void rotate(log_file& file) {
  for (std::size_t number = file.kept - 1; number >= 1; --number) {
    const std::string older = file.path + "." + std::to_string(number);
    if (number == file.kept - 1) {
      ::unlink(older.c_str());
    } else {
      ::rename(older.c_str(), (file.path + "." + std::to_string(number + 1)).c_str());
    }
  }
  if (file.kept > 1 && ::rename(file.path.c_str(), (file.path + ".1").c_str()) != 0) {
    return;
  }
  if (file.kept == 1) {
    ::unlink(file.path.c_str());
  }
  const int fresh = open_for_append(file.path);
  if (fresh < 0) {
    return;
  }
  ::close(file.descriptor);
  file.descriptor = fresh;
  file.size = 0;
}

void write_to_file(std::string_view line) {
  log_file& file = the_file();
  const std::lock_guard held(file.lock);
  if (file.size > 0 && file.size + line.size() > file.max_bytes) {
    rotate(file);
  }
  write_whole(file.descriptor, line);
  file.size += line.size();
}

}  // namespace

void log_line(std::string_view text) {
  const std::string line = with_newline(text);
  if (file_open.load(std::memory_order_acquire)) {
    write_to_file(line);
  }
  write_whole(STDERR_FILENO, line);
}

void log_request(std::string_view text) {
  const std::string line = with_newline(text);
  if (file_open.load(std::memory_order_acquire)) {
    write_to_file(line);
  } else {
    write_whole(STDERR_FILENO, line);
  }
}

result<nothing> log_to_file(const std::string& path, std::size_t max_bytes, std::size_t kept) {
  log_file& file = the_file();
  const std::lock_guard held(file.lock);
  const int descriptor = open_for_append(path);
  if (descriptor < 0) {
    return error{"cannot open the log file " + path + ": " + std::strerror(errno)};
  }
  struct stat status {};
  file.size = ::fstat(descriptor, &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
  file.path = path;
  file.max_bytes = max_bytes;
  file.kept = kept;
  file.descriptor = descriptor;
  file_open.store(true, std::memory_order_release);
  return nothing{};
}

std::string access_line(std::chrono::system_clock::time_point at, std::string_view request_id,
                        std::string_view method, std::string_view target, unsigned status,
                        std::chrono::microseconds duration) {
  const std::string_view path = target.substr(0, target.find('?'));
  std::array<char, 32> elapsed{};
  std::snprintf(elapsed.data(), elapsed.size(), "%.1fms",
                static_cast<double>(duration.count()) / 1000.0);
  return utc_time(at) + " " + std::string(request_id) + " " + escaped(method) + " " +
         escaped(path) + " " + std::to_string(status) + " " + elapsed.data();
}

}  // namespace fernholt::http
