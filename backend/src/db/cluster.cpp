/*
 * Runs the managed PostgreSQL 15 server for a data directory. start() checks the socket path and,
 * as root, the postgres account and folder access; it creates the cluster with initdb when its
 * folder is missing, checks PG_VERSION, stops a server left behind, rewrites the included settings
 * and runs pg_ctl start. External programs go through run or run_prepared, which prefix runuser
 * when the process is root, so initdb, pg_ctl and probes act as the postgres user. After a
 * successful start a server_watch is handed the stop command, and stop() dismisses it before
 * running pg_ctl stop.
 */
#include "db/cluster.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "db/cluster_files.h"
#include "db/program.h"

namespace fernholt::db {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view server_user = "postgres";
constexpr std::string_view version_wanted = "15";
// Passed to pg_ctl -t for both start and stop, so each waits at most this long.
constexpr std::string_view start_timeout_seconds = "60";
// How many trailing lines of server.log a failed start quotes in its error.
constexpr std::size_t log_lines_shown = 8;

bool running_as_root() { return geteuid() == 0; }

// The folder of PostgreSQL 15's server programs: Debian's, else wherever pg_ctl is on PATH.
std::string tool(std::string_view name) {
  // Presence of pg_ctl in Debian's versioned folder decides; otherwise the bare name is returned
  // and left to PATH lookup.
  const fs::path debian = fs::path("/usr/lib/postgresql") / version_wanted / "bin";
  std::error_code missing;
  if (fs::exists(debian / "pg_ctl", missing)) {
    return (debian / name).string();
  }
  return std::string(name);
}

// initdb and postgres refuse to run as root, so a root backend runs them as the server's user.
std::vector<std::string> as_server_user(std::vector<std::string> command) {
  if (running_as_root()) {
    // For example {initdb, -D, d} becomes {runuser, -u, postgres, --, initdb, -D, d}; a non-root
    // process runs commands unchanged as itself.
    command.insert(command.begin(), {"runuser", "-u", std::string(server_user), "--"});
  }
  return command;
}

// Only trailing whitespace goes, so a PG_VERSION holding 15 and a newline compares equal to 15.
std::string trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
    text.pop_back();
  }
  return text;
}

// Runs a command already arranged to run as the server's user.
result<nothing> run_prepared(const std::vector<std::string>& command, std::string_view what) {
  // A program that could not be run and one that exited nonzero both become errors prefixed by
  // `what`; the latter carries its trimmed output.
  const result<program_outcome> outcome = run_program(command);
  if (!outcome) {
    return error{std::string(what) + " failed: " + outcome.error_message()};
  }
  if (outcome.value().exit_code != 0) {
    return error{std::string(what) + " failed: " + trimmed(outcome.value().output)};
  }
  return nothing{};
}

// Wraps for the server user first; commands from stop_command are already wrapped and go to
// run_prepared instead, so runuser is never prefixed twice.
result<nothing> run(const std::vector<std::string>& command, std::string_view what) {
  return run_prepared(as_server_user(command), what);
}

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keeps the final `count` lines, each ended by a newline; a trailing newline adds no empty line.
// For example a, b, c each ended by a newline with count 2 gives b and c.
std::string last_lines(std::string_view text, std::size_t count) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    lines.push_back(text.substr(0, newline));
    if (newline == std::string_view::npos) {
      break;
    }
    text.remove_prefix(newline + 1);
  }
  std::string kept;
  for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
    kept += std::string(lines[i]) + "\n";
  }
  return kept;
}

struct account {
  uid_t uid;
  gid_t gid;
};

result<account> server_account() {
  // getpwnam returns null when no such system user exists, which start() reports before anything
  // is created.
  const passwd* entry = getpwnam(std::string(server_user).c_str());
  if (entry == nullptr) {
    return error{
        "running as root, the managed PostgreSQL runs as the \"postgres\" system user, "
        "which does not exist; install postgresql-15 or give --database-url"};
  }
  return account{entry->pw_uid, entry->pw_gid};
}

result<nothing> hand_over(const fs::path& path, const account& owner) {
  if (chown(path.c_str(), owner.uid, owner.gid) != 0) {
    return error{"cannot give " + path.string() + " to the postgres user: " + std::strerror(errno)};
  }
  return nothing{};
}

// The server's user must be able to pass through every folder above its cluster.
result<nothing> check_reachable(const fs::path& data_dir) {
  const auto can_pass = [](const fs::path& folder) {
    // test -x runs as the postgres user when root; a probe that cannot be launched counts as not
    // passable.
    const result<program_outcome> probe = run_program(as_server_user({"test", "-x", folder}));
    return probe && probe.value().exit_code == 0;
  };
  // When the whole path passes there is nothing to find; otherwise prefixes are probed from the
  // root down, so /srv/a/data checks /, /srv, /srv/a and then /srv/a/data, and the first refused
  // one is named. If none refuses, the message names the data directory itself.
  if (can_pass(data_dir)) {
    return nothing{};
  }
  fs::path blocking = data_dir;
  fs::path walked;
  for (const fs::path& part : data_dir) {
    walked /= part;
    if (!can_pass(walked)) {
      blocking = walked;
      break;
    }
  }
  const std::string where =
      blocking == data_dir ? "the data directory " + data_dir.string()
                           : blocking.string() + ", above the data directory " + data_dir.string();
  return error{"the postgres system user cannot enter " + where +
               "; a root backend runs its PostgreSQL as that user, so the data directory and "
               "every folder above it must be searchable by it (chmod o+x), or choose a "
               "--data-dir elsewhere, for example under /var/lib or /tmp"};
}

std::vector<std::string> stop_command(const fs::path& directory) {
  // Fast mode, waiting (-w) up to the timeout, silent (-s); already wrapped for the server user,
  // so callers pass it to run_prepared.
  return as_server_user({tool("pg_ctl"), "stop", "-D", directory.string(), "-m", "fast", "-w", "-t",
                         std::string(start_timeout_seconds), "-s"});
}

// A server on the cluster at this point was left by a backend that died: stopping it fast keeps
// every committed write (a fast shutdown ends the sessions and writes a checkpoint). What it did
// is added to `notices`.
result<nothing> stop_left_running(const fs::path& directory, std::vector<std::string>& notices) {
  // No pid file, or a first line that is not a pid, means no server to stop, which is not an
  // error.
  const std::optional<std::string> pid_file = read_file(directory / "postmaster.pid");
  if (!pid_file) {
    return nothing{};
  }
  const std::optional<long> pid = postmaster_pid(*pid_file);
  if (!pid) {
    return nothing{};
  }
  // Signal 0 only probes: success, or EPERM for a process owned by another user, both mean the pid
  // exists. The /proc comm check then requires the process to be named postgres, so a pid reused
  // by another program is left alone.
  const bool alive = kill(static_cast<pid_t>(*pid), 0) == 0 || errno == EPERM;
  const std::optional<std::string> command =
      read_file(fs::path("/proc") / std::to_string(*pid) / "comm");
  if (!alive || !command || trimmed(*command) != "postgres") {
    return nothing{};
  }
  const std::string process = "the PostgreSQL server (process " + std::to_string(*pid) + ")";
  if (const result<nothing> stopped = run_prepared(stop_command(directory), "pg_ctl stop");
      !stopped) {
    return error{process + " left running on " + directory.string() +
                 " by an earlier backend could not be stopped (" + stopped.error_message() +
                 "); stop it yourself: runuser -u postgres -- " + tool("pg_ctl") + " stop -D " +
                 directory.string()};
  }
  notices.push_back("stopped " + process + " that an earlier backend left running on " +
                    directory.string());
  return nothing{};
}

// create_directory makes only the last folder, so the data directory itself must already exist;
// otherwise its error is returned.
result<nothing> create(const fs::path& directory) {
  std::error_code failed;
  fs::create_directory(directory, failed);
  if (failed) {
    return error{"cannot create " + directory.string() + ": " + failed.message()};
  }
  // owner_all leaves mode 0700, one of the modes PostgreSQL accepts on a data directory.
  fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace, failed);
  if (running_as_root()) {
    const result<account> owner = server_account();
    if (!owner) {
      return owner.failure();
    }
    // As root the folder is given to postgres before initdb, which runs as that user and must
    // write into it.
    if (const result<nothing> given = hand_over(directory, owner.value()); !given) {
      return given;
    }
  }
  // Local socket connections are trusted and TCP connections rejected; the superuser is named
  // postgres to match socket_conninfo.
  return run({tool("initdb"), "-D", directory.string(), "-U", "postgres", "--auth-local=trust",
              "--auth-host=reject", "--encoding=UTF8", "--locale=C.UTF-8", "--no-instructions"},
             "creating the PostgreSQL cluster (initdb)");
}

result<nothing> check_version(const fs::path& directory) {
  // A folder without PG_VERSION is never initialised over; the error asks for it to be moved away.
  const std::optional<std::string> version = read_file(directory / "PG_VERSION");
  if (!version) {
    return error{directory.string() +
                 " exists but holds no PostgreSQL cluster (no PG_VERSION); "
                 "move it away so that a new cluster can be created"};
  }
  // For example a cluster whose PG_VERSION reads 14 is refused, since version_wanted is 15.
  if (trimmed(*version) != version_wanted) {
    return error{"the cluster in " + directory.string() + " was made by PostgreSQL " +
                 trimmed(*version) + "; this backend runs PostgreSQL " +
                 std::string(version_wanted)};
  }
  return nothing{};
}

// Rewritten on every start, so a data directory that moved still gets its socket beside it.
result<nothing> write_settings(const fs::path& directory) {
  const fs::path settings = directory / settings_file_name;
  {
    std::ofstream out(settings, std::ios::trunc);
    out << managed_settings(directory.string());
    if (!out) {
      return error{"cannot write " + settings.string()};
    }
  }
  const fs::path main_file = directory / "postgresql.conf";
  const std::optional<std::string> main_text = read_file(main_file);
  if (!main_text) {
    return error{"cannot read " + main_file.string()};
  }
  // The include line is appended only when its text is absent, so repeated starts add it once.
  if (main_text->find(settings_include) == std::string::npos) {
    std::ofstream out(main_file, std::ios::app);
    out << "\n" << settings_include << "\n";
    if (!out) {
      return error{"cannot write " + main_file.string()};
    }
  }
  // As root the freshly written settings file belongs to root and is handed to postgres so the
  // server can read it; appending to postgresql.conf keeps that file's owner.
  if (running_as_root()) {
    const result<account> owner = server_account();
    if (!owner) {
      return owner.failure();
    }
    return hand_over(settings, owner.value());
  }
  return nothing{};
}

}  // namespace

cluster::cluster(std::string directory, std::optional<server_watch> watch,
                 std::vector<std::string> notices)
    : directory_(std::move(directory)),
      conninfo_(socket_conninfo(directory_)),
      watch_(std::move(watch)),
      notices_(std::move(notices)) {}

cluster::~cluster() {
  // stop() clears running_, so a server already stopped explicitly is not stopped again here; the
  // result is ignored.
  if (running_) {
    (void)stop();
  }
}

result<std::unique_ptr<cluster>> cluster::start(const std::string& data_dir) {
  const fs::path directory = fs::path(data_dir) / "postgres";
  // Checked before anything is created: for data_dir /var/lib/fh the socket is
  // /var/lib/fh/postgres/.s.PGSQL.5432, 34 bytes, within the limit.
  if (const result<nothing> short_enough = check_socket_path(directory.string()); !short_enough) {
    return short_enough.failure();
  }
  // As root the account and folder access are checked before creating anything, so a refused setup
  // leaves no half-made cluster.
  if (running_as_root()) {
    if (const result<account> owner = server_account(); !owner) {
      return owner.failure();
    }
    if (const result<nothing> reachable = check_reachable(data_dir); !reachable) {
      return reachable.failure();
    }
  }
  std::error_code failed;
  if (!fs::exists(directory, failed)) {
    if (const result<nothing> created = create(directory); !created) {
      return created.failure();
    }
  }
  std::vector<std::string> notices;
  if (const result<nothing> version = check_version(directory); !version) {
    return version.failure();
  }
  // Must come before pg_ctl start, which would otherwise meet a server already running on this
  // cluster.
  if (const result<nothing> stopped = stop_left_running(directory, notices); !stopped) {
    return stopped.failure();
  }
  if (const result<nothing> written = write_settings(directory); !written) {
    return written.failure();
  }
  const fs::path log = directory / "server.log";
  const result<nothing> started =
      run({tool("pg_ctl"), "start", "-D", directory.string(), "-l", log.string(), "-w", "-t",
           std::string(start_timeout_seconds), "-s"},
          "starting PostgreSQL (pg_ctl start)");
  // A missing log gives empty text; otherwise the last lines of the log follow the pg_ctl error.
  if (!started) {
    const std::optional<std::string> log_text = read_file(log);
    return error{started.error_message() + "; the end of " + log.string() + ":\n" +
                 trimmed(last_lines(log_text.value_or(""), log_lines_shown))};
  }
  std::optional<server_watch> watch;
  // Failing to start the watcher does not fail the start; it only becomes a notice.
  if (result<server_watch> watching = server_watch::start(stop_command(directory)); watching) {
    watch.emplace(std::move(watching).value());
  } else {
    notices.push_back(watching.error_message() +
                      "; should this backend die, its PostgreSQL stays running until the next "
                      "start stops it");
  }
  return std::unique_ptr<cluster>(
      new cluster(directory.string(), std::move(watch), std::move(notices)));
}

result<nothing> cluster::stop() {
  // running_ is cleared before stopping, so the destructor never retries even when pg_ctl stop
  // fails.
  running_ = false;
  if (watch_) {
    watch_->dismiss();
  }
  return run_prepared(stop_command(directory_), "stopping PostgreSQL (pg_ctl stop)");
}

}  // namespace fernholt::db
