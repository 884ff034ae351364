/*
 * Builds the text the managed cluster needs: the socket file path and its length check, the
 * settings file, the libpq connection string, and the pid read from postmaster.pid. Each value is
 * quoted for its own syntax.
 */
#include "db/cluster_files.h"

#include <charconv>

namespace fernholt::db {

namespace {

constexpr std::size_t longest_socket_path = 107;

// A value in postgresql.conf: single quotes, a quote doubled, a backslash escaped.
std::string conf_quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "''";
    } else if (c == '\\') {
      quoted += "\\\\";
    } else {
      quoted.push_back(c);
    }
  }
  return quoted + "'";
}

// One element of a PostgreSQL list setting: double quotes keep commas and blanks inside.
std::string list_element(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    quoted.push_back(c);
    if (c == '"') {
      quoted.push_back('"');
    }
  }
  return quoted + "\"";
}

// A value in a libpq connection string.
std::string conninfo_quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    // libpq connection strings escape a quote or backslash with a preceding backslash.
    if (c == '\'' || c == '\\') {
      quoted.push_back('\\');
    }
    quoted.push_back(c);
  }
  return quoted + "'";
}

}  // namespace

std::string socket_file(std::string_view socket_dir) {
  return std::string(socket_dir) + "/.s.PGSQL." + std::string(cluster_port);
}

result<nothing> check_socket_path(std::string_view socket_dir) {
  const std::string path = socket_file(socket_dir);
  // Compares the full socket file path, so the folder, the socket name and the port all count.
  if (path.size() > longest_socket_path) {
    return error{"the data directory's path is too long for PostgreSQL's socket: " + path +
                 " has " + std::to_string(path.size()) + " bytes, Unix sockets allow " +
                 std::to_string(longest_socket_path) + "; choose a shorter --data-dir"};
  }
  return nothing{};
}

// The socket folder is quoted twice: for /d,x list_element gives "/d,x" and conf_quoted wraps that
// in single quotes, so the comma stays inside one list element.
std::string managed_settings(std::string_view socket_dir) {
  return "# Written by fernholt-backend at every start; changes here are lost.\n"
         "listen_addresses = ''\n"
         "port = " +
         std::string(cluster_port) +
         "\n"
         "unix_socket_directories = " +
         conf_quoted(list_element(socket_dir)) +
         "\n"
         "unix_socket_permissions = 0700\n";
}

std::optional<long> postmaster_pid(std::string_view pid_file) {
  // Only the first line is parsed and it must be entirely digits: 1234 gives 1234, while 12a, 0, a
  // negative number or an empty line give nullopt.
  const std::string_view first = pid_file.substr(0, pid_file.find('\n'));
  long pid = 0;
  const auto [end, status] = std::from_chars(first.data(), first.data() + first.size(), pid);
  if (status != std::errc() || end != first.data() + first.size() || pid <= 0) {
    return std::nullopt;
  }
  return pid;
}

std::string socket_conninfo(std::string_view socket_dir) {
  return "host=" + conninfo_quoted(socket_dir) + " port=" + std::string(cluster_port) +
         " user=postgres dbname=postgres";
}

}  // namespace fernholt::db
