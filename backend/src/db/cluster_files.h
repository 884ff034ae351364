#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"

namespace fernholt::db {

// The managed cluster's server always uses this port number; with no TCP listener it only names
// the socket file.
inline constexpr std::string_view cluster_port = "5432";

// The socket file PostgreSQL makes in a socket folder.
std::string socket_file(std::string_view socket_dir);

// Unix socket paths hold at most 107 bytes (sun_path has 108, with the final NUL).
result<nothing> check_socket_path(std::string_view socket_dir);

// The settings written beside the cluster's postgresql.conf on every start: no TCP listener, the
// socket in the cluster's own folder, reachable only by its owner.
std::string managed_settings(std::string_view socket_dir);

// The line that makes postgresql.conf read those settings.
inline constexpr std::string_view settings_include = "include_if_exists = 'fernholt.conf'";
inline constexpr std::string_view settings_file_name = "fernholt.conf";

// The server's process id from the first line of postmaster.pid.
std::optional<long> postmaster_pid(std::string_view pid_file);

// A libpq connection string to the cluster as its superuser.
std::string socket_conninfo(std::string_view socket_dir);

}  // namespace fernholt::db
