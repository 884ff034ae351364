#include "http/log.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>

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

}  // namespace

// One write per line: the kernel keeps each write whole and in order against the others on the
// same open file, so threads need no lock, and a line costs one system call.
void log_line(std::string_view text) {
  std::string line;
  line.reserve(text.size() + 1);
  line.append(text);
  line.push_back('\n');
  std::string_view rest = line;
  while (!rest.empty()) {
    const ssize_t written = ::write(STDERR_FILENO, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // nowhere to log to; the server goes on
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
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
