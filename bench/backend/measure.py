#!/usr/bin/env python3
"""Measures fernholt-backend on loopback against the same SQL sent straight through libpq.

One run: a fresh data directory (so a fresh managed cluster), a fixture of 10,000 items over 50
users under row rules, one signed-up user making the requests; wrk for the backend, pgbench for
the floor, both at the same client count. See bench/backend/README.md.
"""

import argparse
import datetime
import hashlib
import json
import os
import re
import secrets
import selectors
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PG_BIN = "/usr/lib/postgresql/15/bin"
LISTENING = re.compile(r"^fernholt-backend listening on (\S+)$", re.M)

START_TIMEOUT_S = 90
STOP_TIMEOUT_S = 30
SQL_TIMEOUT_S = 120
IDLE_SETTLE_S = 3
BUSY_WARNING = 0.25

TARGETS = {
    "single_row_ratio": 0.5,
    "single_row_p95_ms": 5.0,
    "refresh_rps": 4000.0,
    "idle_rss_mb": 30.0,
}


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--backend", default=os.path.join(ROOT, "build/backend/fernholt-backend"))
    parser.add_argument("--connections", type=int, default=16, help="wrk connections = pgbench clients")
    parser.add_argument("--threads", type=int, default=2, help="wrk and pgbench threads")
    parser.add_argument("--duration", type=int, default=10, help="seconds measured per case")
    parser.add_argument("--warmup", type=int, default=3, help="seconds of warm-up per case")
    parser.add_argument("--pgbench-mode", default="prepared", choices=["prepared", "extended"])
    parser.add_argument("--floor-round-trips", default="one", choices=["one", "each"],
                        help="the floor sends the transaction's statements in one round trip "
                             "(a pipeline, as the backend does) or one round trip each")
    parser.add_argument("--refresh-ceiling", type=int, default=15000,
                        help="refreshes per second the pre-made tokens last for")
    parser.add_argument("--results-dir", default=os.path.join(ROOT, "bench/results"))
    parser.add_argument("--label", default="", help="appended to the result file's name")
    return parser.parse_args()


def log(text):
    print(text, file=sys.stderr, flush=True)


class Backend:
    """The backend process on a fresh data directory; stop() ends it and its cluster."""

    def __init__(self, program, temp_root):
        self.data_dir = os.path.join(temp_root, "data")
        self.socket_dir = os.path.join(self.data_dir, "postgres")
        self.log_path = os.path.join(temp_root, "backend.log")
        self.log_file = open(self.log_path, "w")
        self.process = subprocess.Popen(
            [program, "--data-dir", self.data_dir, "--port", "0", "--confirm-email", "false",
             "--listen-address", "127.0.0.1"],
            stdout=subprocess.PIPE, stderr=self.log_file, text=True)
        self.url = self._wait_listening()

    def _wait_listening(self):
        selector = selectors.DefaultSelector()
        selector.register(self.process.stdout, selectors.EVENT_READ)
        deadline = time.monotonic() + START_TIMEOUT_S
        seen = ""
        while time.monotonic() < deadline:
            if not selector.select(timeout=max(0.0, deadline - time.monotonic())):
                break
            line = self.process.stdout.readline()
            if not line:
                break
            seen += line
            found = LISTENING.search(seen)
            if found:
                return found.group(1)
        self.stop()
        raise RuntimeError(f"fernholt-backend did not start:\n{open(self.log_path).read()}")

    def rss_kib(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise RuntimeError("no VmRSS for the backend")

    def cluster_pids(self):
        pids = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                    args = cmdline.read().replace(b"\0", b" ").decode(errors="replace")
            except OSError:
                continue
            if "postgres" in args and self.socket_dir in args:
                pids.append(int(entry))
        return pids

    def stop(self):
        """SIGTERM, bounded; the cluster is the backend's to stop. Returns what was left over."""
        leftovers = []
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=STOP_TIMEOUT_S)
            except subprocess.TimeoutExpired:
                leftovers.append(f"backend {self.process.pid} ignored SIGTERM; killed")
                self.process.kill()
                self.process.wait(timeout=STOP_TIMEOUT_S)
        for pid in self.cluster_pids():
            leftovers.append(f"cluster process {pid} outlived the backend; killed")
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.log_file.close()
        return leftovers


def psql(backend, sql, variables=None, stdin=None):
    command = [os.path.join(PG_BIN, "psql"), "-X", "-q", "-At", "-v", "ON_ERROR_STOP=1",
               "-h", backend.socket_dir, "-U", "postgres", "-d", "postgres"]
    for name, value in (variables or {}).items():
        command += ["-v", f"{name}={value}"]
    command += ["-f", "-"] if stdin is None else ["-c", sql]
    done = subprocess.run(command, input=sql if stdin is None else stdin, text=True,
                          capture_output=True, timeout=SQL_TIMEOUT_S)
    if done.returncode != 0:
        raise RuntimeError(f"psql failed: {done.stderr}")
    return done.stdout


def http_json(method, url, headers, body=None):
    data = None if body is None else json.dumps(body).encode()
    request = urllib.request.Request(url, data=data, method=method, headers=headers)
    with urllib.request.urlopen(request, timeout=30) as answer:
        return json.loads(answer.read())


def anon_key():
    with open(os.path.join(ROOT, "config/settings.json")) as settings:
        return json.load(settings)["backend"]["anonKey"]


def sign_up(backend, key):
    answer = http_json("POST", backend.url + "/auth/v1/signup",
                       {"apikey": key, "Content-Type": "application/json"},
                       {"email": "bench@example.com", "password": "bench-password-" + secrets.token_hex(8)})
    if "access_token" not in answer:
        raise RuntimeError(f"sign-up gave no session (is e-mail confirmation on?): {answer}")
    return answer["user"]["id"], answer["access_token"]


def make_refresh_tokens(backend, user_id, count, path):
    """Sessions of the user, each with one unused refresh token, stored as the backend stores
    them (hex SHA-256); the tokens themselves go to `path` for wrk."""
    now = int(time.time())
    amr = json.dumps([{"method": "password", "timestamp": now}]).replace("\\", "\\\\")
    sessions, tokens, lines = [], [], []
    for _ in range(count):
        token = secrets.token_urlsafe(32)
        session = str(uuid.uuid4())
        sessions.append(f"{session}\t{user_id}\t{amr}")
        tokens.append(f"{hashlib.sha256(token.encode()).hexdigest()}\t{session}")
        lines.append(token)
    psql(backend, "\\copy auth.sessions (id, user_id, amr) FROM PSTDIN", stdin="\n".join(sessions) + "\n")
    psql(backend, "\\copy auth.refresh_tokens (token_hash, session_id) FROM PSTDIN",
         stdin="\n".join(tokens) + "\n")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def server_log(backend):
    return os.path.join(backend.socket_dir, "server.log")


def capture_transaction(backend, url, headers, marker_table):
    """Makes one request with statement logging on and returns the statements of its
    transaction as the backend sent them, parameters written in as literals."""
    psql(backend, "ALTER SYSTEM SET log_statement = 'all'; SELECT pg_reload_conf();")
    time.sleep(1)
    offset = os.path.getsize(server_log(backend))
    request = urllib.request.Request(url, headers=headers)
    with urllib.request.urlopen(request, timeout=30) as answer:
        answer.read()
    time.sleep(0.5)
    psql(backend, "ALTER SYSTEM RESET log_statement; SELECT pg_reload_conf();")
    with open(server_log(backend), errors="replace") as text:
        text.seek(offset)
        lines = text.read().splitlines()

    statement = re.compile(r"\[(\d+)\] LOG:  (?:statement|execute [^:]*): (.*)$")
    parameters = re.compile(r"\[(\d+)\] DETAIL:  parameters: (.*)$")
    entries = []
    for line in lines:
        found = statement.search(line)
        if found:
            entries.append({"pid": found.group(1), "sql": found.group(2), "params": {}})
            continue
        found = parameters.search(line)
        if found and entries and entries[-1]["pid"] == found.group(1):
            for number, literal in re.findall(r"\$(\d+) = ('(?:[^']|'')*'|NULL)", found.group(2)):
                entries[-1]["params"][int(number)] = literal
    main = next(i for i, e in enumerate(entries) if marker_table in e["sql"])
    pid = entries[main]["pid"]
    own = [i for i, e in enumerate(entries) if e["pid"] == pid]
    begin = max(i for i in own if i <= main and entries[i]["sql"].startswith("BEGIN"))
    commit = min(i for i in own if i >= main and entries[i]["sql"] == "COMMIT")
    # Parameters stay bound parameters: pgbench variables become $n of its prepared statements.
    script, variables = [], {}
    for i in own:
        if begin <= i <= commit:
            sql = entries[i]["sql"]
            # The backend opens the transaction and sets the caller in one simple-protocol
            # round trip with quoted literals; they become variables here too, since pgbench
            # reads the colons inside the claims as variable references.
            if ";" in sql and not entries[i]["params"]:
                for part in (p.strip() for p in sql.split(";") if p.strip()):
                    def to_variable(found):
                        name = f"p{len(variables)}"
                        variables[name] = found.group(0)[1:-1].replace("''", "'")
                        return ":" + name
                    script.append(re.sub(r"'(?:[^']|'')*'", to_variable, part) + ";")
                continue
            for number in sorted(entries[i]["params"], reverse=True):
                name = f"p{len(variables)}"
                literal = entries[i]["params"][number]
                if literal == "NULL":
                    raise RuntimeError(f"a NULL parameter cannot be a pgbench variable: {sql}")
                variables[name] = literal[1:-1].replace("''", "'")
                sql = re.sub(rf"\${number}(?!\d)", ":" + name, sql)
            script.append(sql + ";")
    return script, variables


def parse_wrk(output):
    found = re.search(r"^BENCH (\{.*\})$", output, re.M)
    if not found:
        raise RuntimeError(f"wrk gave no result:\n{output}")
    raw = json.loads(found.group(1))
    errors = sum(raw["errors"].values())
    seconds = raw["duration_us"] / 1e6
    return {
        "rps": (raw["requests"] - errors) / seconds,
        "p50_ms": raw["latency_us"]["p50"] / 1000,
        "p95_ms": raw["latency_us"]["p95"] / 1000,
        "p99_ms": raw["latency_us"]["p99"] / 1000,
        "requests": raw["requests"],
        "errors": raw["errors"],
        "seconds": seconds,
    }


def run_wrk(args, url, seconds, env, script, script_args=()):
    command = ["wrk", "-t", str(args.threads), "-c", str(args.connections), "-d", f"{seconds}s",
               "--timeout", "10s", "-s", os.path.join(HERE, script), url]
    if script_args:
        command += ["--", *script_args]
    done = subprocess.run(command, env={**os.environ, **env, "BENCH_LUA_DIR": HERE},
                          capture_output=True, text=True, timeout=seconds + 60)
    if done.returncode != 0:
        raise RuntimeError(f"wrk failed: {done.stderr}")
    return parse_wrk(done.stdout)


def run_pgbench(args, backend, script_path, variables, seconds, log_prefix=None):
    command = [os.path.join(PG_BIN, "pgbench"), "-n", "-M", args.pgbench_mode,
               *[f"-D{name}={value}" for name, value in variables.items()],
               "-c", str(args.connections), "-j", str(args.threads), "-T", str(seconds),
               "-f", script_path, "-h", backend.socket_dir, "-U", "postgres", "postgres"]
    if log_prefix:
        command += ["-l", f"--log-prefix={log_prefix}"]
    done = subprocess.run(command, capture_output=True, text=True, timeout=seconds + 60,
                          cwd=os.path.dirname(script_path))
    if done.returncode != 0:
        raise RuntimeError(f"pgbench failed: {done.stderr}{done.stdout}")
    if not log_prefix:
        return None
    failed = re.search(r"number of failed transactions: (\d+)", done.stdout)
    tps = re.search(r"tps = ([\d.]+) \(without initial connection time\)", done.stdout)
    latencies = []
    directory = os.path.dirname(log_prefix)
    for name in os.listdir(directory):
        if name.startswith(os.path.basename(log_prefix) + "."):
            with open(os.path.join(directory, name)) as lines:
                latencies += [int(line.split()[2]) for line in lines if line.strip()]
            os.remove(os.path.join(directory, name))
    latencies.sort()

    def percentile(p):
        return latencies[min(len(latencies) - 1, int(len(latencies) * p / 100))] / 1000

    return {
        "rps": float(tps.group(1)),
        "p50_ms": percentile(50),
        "p95_ms": percentile(95),
        "p99_ms": percentile(99),
        "requests": len(latencies),
        "failed": int(failed.group(1)) if failed else 0,
        "seconds": seconds,
    }


def machine_busy():
    """The share of the CPUs busy over one second, before a case starts: other work on the
    machine takes cores from both sides of a comparison."""
    def sample():
        with open("/proc/stat") as stat:
            fields = [int(v) for v in stat.readline().split()[1:]]
        return fields[3] + fields[4], sum(fields)
    idle_before, total_before = sample()
    time.sleep(1)
    idle_after, total_after = sample()
    return 1 - (idle_after - idle_before) / max(1, total_after - total_before)


def measure_read(args, backend, temp_root, name, url, headers, env, marker):
    script, variables = capture_transaction(backend, url, headers, marker)
    script_path = os.path.join(temp_root, f"{name}.sql")
    floor_script = script
    if args.floor_round_trips == "one":
        floor_script = ["\\startpipeline", *script, "\\endpipeline"]
    with open(script_path, "w") as out:
        out.write("\n".join(floor_script) + "\n")
    log(f"{name}: backend warm-up and run")
    busy = machine_busy()
    run_wrk(args, url, args.warmup, env, "get.lua")
    through_backend = run_wrk(args, url, args.duration, env, "get.lua")
    log(f"{name}: libpq floor warm-up and run")
    run_pgbench(args, backend, script_path, variables, args.warmup)
    floor = run_pgbench(args, backend, script_path, variables, args.duration,
                        os.path.join(temp_root, f"pgbench-{name}"))
    return {"backend": through_backend, "floor": floor,
            "ratio": through_backend["rps"] / floor["rps"], "sql": script,
            "sql_parameters": variables, "machine_busy_before": busy}


def measure_refresh(args, backend, temp_root, user_id, env):
    url = backend.url + "/auth/v1/token?grant_type=refresh_token"
    results = []
    busy = machine_busy()
    for phase, seconds in (("warm-up", args.warmup), ("run", args.duration)):
        path = os.path.join(temp_root, f"refresh-{phase}.txt")
        make_refresh_tokens(backend, user_id, args.refresh_ceiling * seconds, path)
        log(f"refresh: {phase}")
        results.append(run_wrk(args, url, seconds, env, "refresh.lua", (path, str(args.threads))))
    measured = results[-1]
    measured["tokens"] = args.refresh_ceiling * args.duration
    measured["exhausted"] = measured["requests"] >= measured["tokens"]
    measured["machine_busy_before"] = busy
    return measured


def git(*command):
    done = subprocess.run(["git", "-C", ROOT, *command], capture_output=True, text=True, timeout=30)
    return done.stdout.strip()


def mark(passed):
    return "PASS" if passed else "OVER"


def print_table(result):
    a, b, c = result["single_row"], result["list_embedded"], result["refresh"]
    rss = result["idle_rss_mb"]
    rows = [
        ("case", "backend req/s", "p95 ms", "libpq req/s", "p95 ms", "ratio", "target", ""),
        ("(a) single-row read", f"{a['backend']['rps']:.0f}", f"{a['backend']['p95_ms']:.2f}",
         f"{a['floor']['rps']:.0f}", f"{a['floor']['p95_ms']:.2f}", f"{a['ratio']:.2f}",
         "ratio >= 0.5, p95 <= 5 ms",
         mark(a["ratio"] >= TARGETS["single_row_ratio"]
              and a["backend"]["p95_ms"] <= TARGETS["single_row_p95_ms"])),
        ("(b) 20 rows + embed", f"{b['backend']['rps']:.0f}", f"{b['backend']['p95_ms']:.2f}",
         f"{b['floor']['rps']:.0f}", f"{b['floor']['p95_ms']:.2f}", f"{b['ratio']:.2f}", "-", ""),
        ("(c) token refresh", f"{c['rps']:.0f}", f"{c['p95_ms']:.2f}", "-", "-", "-",
         ">= 4000/s", mark(c["rps"] >= TARGETS["refresh_rps"])),
        ("idle RSS after start", f"{rss['after_start']:.1f} MB", "", "", "", "", "<= 30 MB",
         mark(rss["after_start"] <= TARGETS["idle_rss_mb"])),
        ("idle RSS after run", f"{rss['after_run']:.1f} MB", "", "", "", "", "<= 30 MB",
         mark(rss["after_run"] <= TARGETS["idle_rss_mb"])),
    ]
    widths = [max(len(row[i]) for row in rows) for i in range(len(rows[0]))]
    for number, row in enumerate(rows):
        print("  ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)).rstrip())
        if number == 0:
            print("  ".join("-" * w for w in widths))


def warnings_of(result):
    notes = []
    for name in ("single_row", "list_embedded"):
        errors = result[name]["backend"]["errors"]
        if any(errors.values()):
            notes.append(f"{name}: wrk errors {errors}")
        if result[name]["floor"]["failed"]:
            notes.append(f"{name}: pgbench failed transactions {result[name]['floor']['failed']}")
    for name in ("single_row", "list_embedded", "refresh"):
        if result[name]["machine_busy_before"] > BUSY_WARNING:
            notes.append(f"{name}: the machine was {result[name]['machine_busy_before']:.0%} busy "
                         "before the case started; figures are low")
    refresh = result["refresh"]
    if refresh["exhausted"]:
        notes.append("refresh: the pre-made tokens ran out; raise --refresh-ceiling")
    elif any(refresh["errors"].values()):
        notes.append(f"refresh: wrk errors {refresh['errors']}")
    return notes


def main():
    args = parse_args()
    for tool in ("wrk", os.path.join(PG_BIN, "pgbench"), os.path.join(PG_BIN, "psql")):
        if not shutil.which(tool):
            sys.exit(f"missing {tool}")
    if not os.access(args.backend, os.X_OK):
        sys.exit(f"no backend at {args.backend}: run scripts/build.sh")

    started_at = datetime.datetime.now(datetime.timezone.utc)
    temp_root = tempfile.mkdtemp(prefix="fh-bench-")
    os.chmod(temp_root, 0o711)  # the cluster runs as the postgres user and must pass through
    backend = None
    leftovers = []
    try:
        log("starting the backend")
        backend = Backend(args.backend, temp_root)
        time.sleep(IDLE_SETTLE_S)
        rss_after_start = backend.rss_kib()

        key = anon_key()
        user_id, access_token = sign_up(backend, key)
        log("loading the fixture")
        psql(backend, open(os.path.join(HERE, "fixture.sql")).read(), {"bench_user": user_id})
        item_id = psql(backend, f"SELECT id FROM public.items WHERE user_id = '{user_id}' "
                                "ORDER BY created_at DESC OFFSET 7 LIMIT 1").strip()

        headers = {"apikey": key, "Authorization": f"Bearer {access_token}"}
        env = {"BENCH_ANON_KEY": key, "BENCH_ACCESS_TOKEN": access_token}
        single = measure_read(args, backend, temp_root, "single_row",
                              f"{backend.url}/rest/v1/items?id=eq.{item_id}&select=*",
                              headers, env, '"public"."items"')
        listed = measure_read(
            args, backend, temp_root, "list_embedded",
            f"{backend.url}/rest/v1/items?select=*,parent:parents(name)&user_id=eq.{user_id}"
            "&order=created_at.desc&limit=20",
            headers, env, '"public"."items"')
        refresh = measure_refresh(args, backend, temp_root, user_id, env)

        time.sleep(IDLE_SETTLE_S)
        rss_after_run = backend.rss_kib()
    finally:
        if backend:
            leftovers = backend.stop()
        shutil.rmtree(temp_root, ignore_errors=True)

    result = {
        "date": started_at.isoformat(timespec="seconds"),
        "commit": git("rev-parse", "HEAD"),
        "tree_dirty": bool(git("status", "--porcelain", "--", "backend", "bench/backend")),
        "command": " ".join([os.path.join("bench/backend", "run.sh"), *sys.argv[1:]]),
        "machine": {"cpus": os.cpu_count(), "note": "wrk/pgbench, the backend and PostgreSQL share the CPUs"},
        "settings": {"connections": args.connections, "threads": args.threads,
                     "duration_s": args.duration, "warmup_s": args.warmup,
                     "pgbench_mode": args.pgbench_mode,
                     "floor_round_trips": args.floor_round_trips},
        "single_row": single,
        "list_embedded": listed,
        "refresh": refresh,
        "idle_rss_mb": {"after_start": rss_after_start / 1024, "after_run": rss_after_run / 1024},
        "targets": TARGETS,
        "leftover_processes": leftovers,
    }
    result["warnings"] = warnings_of(result) + leftovers

    os.makedirs(args.results_dir, exist_ok=True)
    stamp = started_at.strftime("%Y%m%d-%H%M%S")
    suffix = f"-{args.label}" if args.label else ""
    path = os.path.join(args.results_dir, f"backend-{stamp}{suffix}.json")
    with open(path, "w") as out:
        json.dump(result, out, indent=2)
        out.write("\n")

    trips = "transaction" if args.floor_round_trips == "one" else "statement"
    print(f"{args.connections} connections, {args.threads} threads, {args.duration} s per case "
          f"after {args.warmup} s warm-up; {os.cpu_count()} CPUs shared by load generator, "
          f"backend and PostgreSQL; floor: pgbench -M {args.pgbench_mode}, one round trip per "
          f"{trips}")
    print_table(result)
    for note in result["warnings"]:
        print(f"warning: {note}")
    print(f"result: {os.path.relpath(path, ROOT)}")


if __name__ == "__main__":
    main()
