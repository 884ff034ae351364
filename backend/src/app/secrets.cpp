/*
 * Loads or creates the backend's signing secret and service-role key under <data_dir>/secrets. An
 * existing secret must be non-empty and closed to group and others. When there is none, 48 random
 * bytes are base64-encoded and written through a temporary file and a rename. An existing
 * service-role key is reused only while it verifies against the secret with the role service_role.
 * Otherwise a new token that expires in ten years is signed and written. load_keys reads the
 * secret first because the key is signed with it, so a replaced secret makes the old key fail and
 * a new one be written.
 */
#include "app/secrets.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "build_settings.h"

namespace fernholt::app {

namespace {

constexpr std::size_t secret_bytes = 48;
// 24 * 365 * 10 is 87600 hours, about ten years with leap days ignored.
constexpr std::chrono::hours service_key_lifetime{24 * 365 * 10};

std::optional<std::string> read_secret_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string value = text.str();
  // Trailing newlines, carriage returns and spaces are trimmed, so the value + "\n" that
  // write_private stores, or a file edited by hand, reads back as the bare value.
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r' || value.back() == ' ')) {
    value.pop_back();
  }
  return value;
}

result<nothing> check_private(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    return error{"cannot inspect " + path + ": " + std::strerror(errno)};
  }
  // Any group or other permission bit fails the check: 0640 is refused, while 0600 and 0400 pass.
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    return error{path + " may be read by other users; make it private (chmod 600) or remove it"};
  }
  return nothing{};
}

// Written under a temporary name and renamed, so a crash never leaves half a key.
result<nothing> write_private(const std::string& path, const std::string& value) {
  // The temporary name is fixed, and O_TRUNC overwrites any leftover from an earlier failed
  // attempt.
  const std::string temporary = path + ".new";
  const int descriptor =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor < 0) {
    return error{"cannot write " + temporary + ": " + std::strerror(errno)};
  }
  const std::string line = value + "\n";
  // open's mode applies only when it creates the file, so fchmod also narrows a leftover .new
  // file. fsync puts the bytes on disk before the rename points the real name at them.
  const bool written =
      fchmod(descriptor, S_IRUSR | S_IWUSR) == 0 &&
      write(descriptor, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
      fsync(descriptor) == 0;
  close(descriptor);
  // POSIX rename replaces the target in one step, so readers see either the old file or the
  // complete new one.
  if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
    return error{"cannot write " + path + ": " + std::strerror(errno)};
  }
  return nothing{};
}

result<std::string> new_secret() {
  std::array<unsigned char, secret_bytes> random{};
  if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1) {
    return error{"the system's random source failed"};
  }
  // 48 bytes, a multiple of 3, encode to exactly 64 characters without padding. The array holds
  // 68, which leaves room for the NUL that EVP_EncodeBlock appends, and the returned length of 64
  // excludes it.
  std::array<unsigned char, secret_bytes * 4 / 3 + 4> text{};
  const int length = EVP_EncodeBlock(text.data(), random.data(), static_cast<int>(random.size()));
  return std::string(reinterpret_cast<const char*>(text.data()), static_cast<std::size_t>(length));
}

result<std::string> signing_secret(const std::string& path) {
  if (const std::optional<std::string> existing = read_secret_file(path)) {
    // An empty file is refused instead of being regenerated in silence.
    if (existing->empty()) {
      return error{path +
                   " is empty; remove it to make a new secret (signed-in users must then "
                   "sign in again)"};
    }
    // Privacy is checked only for a secret found on disk; a secret made here is written with mode
    // 0600.
    if (const result<nothing> checked = check_private(path); !checked) {
      return checked.failure();
    }
    return *existing;
  }
  result<std::string> made = new_secret();
  if (!made) {
    return made;
  }
  if (const result<nothing> written = write_private(path, made.value()); !written) {
    return written.failure();
  }
  return made;
}

bool still_valid_service_key(const std::string& key, const std::string& secret) {
  // A missing role claim becomes "", so the key is reused only when it verifies under the current
  // secret and says service_role. Anything else, including a missing or unreadable file, leads to
  // a new key.
  const auto claims = security::verify_token(key, secret);
  return claims && claims.value().value("role", "") == "service_role";
}

result<std::string> service_role_key(const std::string& path, const std::string& secret) {
  if (const std::optional<std::string> existing = read_secret_file(path);
      existing && still_valid_service_key(*existing, secret)) {
    return *existing;
  }
  // iat and exp are seconds since the epoch; exp is iat + 87600 * 3600 = iat + 315360000.
  const auto now = std::chrono::system_clock::now();
  const auto seconds = [](std::chrono::system_clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
  };
  const std::string key =
      security::sign_token({{"iss", "fernholt-local"},
                            {"ref", std::string(fernholt::settings::backend_project_ref)},
                            {"role", "service_role"},
                            {"iat", seconds(now)},
                            {"exp", seconds(now + service_key_lifetime)}},
                           secret);
  if (const result<nothing> written = write_private(path, key); !written) {
    return written.failure();
  }
  return key;
}

}  // namespace

result<security::token_keys> load_keys(const std::string& data_dir, const std::string& anon_key) {
  const result<std::string> secret = signing_secret(data_dir + "/secrets/jwt-secret");
  if (!secret) {
    return secret.failure();
  }
  const result<std::string> service_key =
      service_role_key(data_dir + "/secrets/service-role-key", secret.value());
  if (!service_key) {
    return service_key.failure();
  }
  return security::token_keys{secret.value(), anon_key, service_key.value()};
}

}  // namespace fernholt::app
