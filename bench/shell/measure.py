"""Launches the shell and the reference program in turns on a private desktop and compares their
start-up time and memory; also sizes the shell's executable. Called by run.sh."""

import argparse
import ctypes
import datetime
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile

from benchlib import binary_size, cpu_load, launch, report, stats
from benchlib.desktop import Display

PR_SET_CHILD_SUBREAPER = 36
REFERENCE_SANDBOX = {"WEBKIT_FORCE_SANDBOX": "1"}


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--repo", required=True)
    parser.add_argument("--shell", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--web-root", required=True)
    parser.add_argument("--command", required=True, help="the command line, for the record")
    parser.add_argument("--launches", type=int, default=7,
                        help="launches per program, the first one discarded as warm-up")
    parser.add_argument("--settle", type=float, default=2.0,
                        help="seconds between first load and reading memory")
    parser.add_argument("--pause", type=float, default=1.0,
                        help="seconds of the window in which the machine's CPU load is sampled "
                             "before each launch")
    parser.add_argument("--quiet", type=float, default=0.25,
                        help="launch only once a window was at most this busy (share of all CPUs)")
    parser.add_argument("--quiet-wait", type=float, default=60.0,
                        help="seconds to wait for a quiet window before launching anyway")
    parser.add_argument("--env", action="append", default=[], metavar="KEY=VALUE",
                        help="environment for both programs (repeatable)")
    parser.add_argument("--shell-env", action="append", default=[], metavar="KEY=VALUE")
    parser.add_argument("--reference-env", action="append", default=[], metavar="KEY=VALUE")
    parser.add_argument("--label", default="", help="added to the results file name")
    arguments = parser.parse_args()
    if arguments.launches < 2:
        parser.error("--launches must be at least 2: the first one is a warm-up")
    return arguments


def environment(pairs):
    return dict(pair.split("=", 1) for pair in pairs)


def shell_origin(repo):
    with open(os.path.join(repo, "config", "settings.json")) as settings:
        return json.load(settings)["shellOrigin"]


def git(repo, *arguments):
    return subprocess.run(["git", "-C", repo, *arguments], capture_output=True, text=True,
                          timeout=30).stdout.strip()


def snapshot(arguments, scratch):
    """Copies the shell and the page build, so a rebuild during the run cannot mix versions."""
    shell = os.path.join(scratch, "fernholt-desktop")
    shutil.copy2(arguments.shell, shell)
    web_root = os.path.join(scratch, "web-dist")
    shutil.copytree(arguments.web_root, web_root)
    return shell, web_root


def summarise(runs):
    by_process = {}
    for run in runs:
        totals = {}
        for process in run["processes"]:
            totals[process["name"]] = totals.get(process["name"], 0) + (process["pss_kib"] or 0)
        for name, kib in totals.items():
            by_process.setdefault(name, []).append(kib)
    return {
        "launch_s": stats.summary([run["launch_s"] for run in runs]),
        "cpu_to_first_load_s": stats.summary([run["cpu_to_first_load_s"] for run in runs]),
        "pss_kib": stats.summary([run["pss_kib"] for run in runs]),
        "bus_services_pss_kib": stats.summary([run["bus_services_pss_kib"] for run in runs]),
        "pss_by_process_kib": {name: statistics.median(values)
                               for name, values in sorted(by_process.items())},
    }


def measure(programs, arguments):
    runs = {program.name: [] for program in programs}
    display = Display()
    try:
        for round_index in range(arguments.launches):
            # Alternate who goes first, so neither always follows the other's teardown.
            order = programs if round_index % 2 == 0 else programs[::-1]
            for program in order:
                background, waited = cpu_load.wait_for_quiet(arguments.quiet, arguments.quiet_wait,
                                                             arguments.pause)
                run = launch.run_once(program, display, arguments.settle, load_timeout_s=30,
                                      quit_timeout_s=10)
                run["warm_up"] = round_index == 0
                run["background_cpu_busy"] = background
                run["waited_for_quiet_s"] = waited
                runs[program.name].append(run)
                print(report.launch_line(program.name, round_index, run), flush=True)
    finally:
        display.stop()
        launch.sweep(keep=set())
    return runs


def main():
    arguments = parse_arguments()
    # Helpers that detach from a program, and services the bus starts, are re-parented to this
    # runner rather than to init, so the sweep after each launch finds them.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    with tempfile.TemporaryDirectory(prefix="fernholt-bench-run-") as scratch:
        shell, web_root = snapshot(arguments, scratch)
        sizes = binary_size.stripped_sizes(shell)
        origin = shell_origin(arguments.repo)
        common = environment(arguments.env)
        programs = [
            launch.Program("shell", [shell], dict(common, **environment(arguments.shell_env))),
            # The shell turns WebKit's web-process sandbox on; the reference runs with it too
            # (WebKit's own switch), so the ratio is the price of the shell's own features.
            launch.Program("reference", [arguments.reference, web_root, origin + "/"],
                           dict(REFERENCE_SANDBOX, **common,
                                **environment(arguments.reference_env))),
        ]
        print(f"{arguments.launches} launches each, first discarded; reading PSS "
              f"{arguments.settle:g} s after first load", flush=True)
        try:
            runs = measure(programs, arguments)
        except RuntimeError as failure:
            print(f"measure.py: {failure}", file=sys.stderr)
            return 1

    measured = {name: [run for run in program_runs if not run["warm_up"]]
                for name, program_runs in runs.items()}
    summaries = {name: summarise(program_runs) for name, program_runs in measured.items()}
    results = {
        "date": datetime.datetime.now(datetime.timezone.utc).isoformat(timespec="seconds"),
        "commit": git(arguments.repo, "rev-parse", "HEAD"),
        "worktree_dirty": bool(git(arguments.repo, "status", "--porcelain", "--untracked-files=no")),
        "command": arguments.command,
        "machine": {
            "kernel": platform.release(),
            "cpus": os.cpu_count(),
            "webkitgtk": subprocess.run(["pkg-config", "--modversion", "webkit2gtk-4.1"],
                                        capture_output=True, text=True).stdout.strip(),
        },
        "settings": {"launches": arguments.launches, "settle_s": arguments.settle,
                     "pause_s": arguments.pause, "quiet": arguments.quiet,
                     "quiet_wait_s": arguments.quiet_wait, "env": common,
                     "shell_env": environment(arguments.shell_env),
                     "reference_env": environment(arguments.reference_env)},
        "programs": summaries,
        "ratios": {
            "launch": stats.ratio(summaries["shell"]["launch_s"], summaries["reference"]["launch_s"]),
            "pss": stats.ratio(summaries["shell"]["pss_kib"], summaries["reference"]["pss_kib"]),
            "launch_paired": stats.paired_ratio(measured["shell"], measured["reference"], "launch_s"),
            "cpu_to_first_load": stats.ratio(summaries["shell"]["cpu_to_first_load_s"],
                                             summaries["reference"]["cpu_to_first_load_s"]),
            "pss_paired": stats.paired_ratio(measured["shell"], measured["reference"], "pss_kib"),
        },
        "targets": report.TARGETS,
        "binary": sizes,
        "runs": runs,
    }
    out_dir = os.path.join(arguments.repo, "bench", "results")
    os.makedirs(out_dir, exist_ok=True)
    stamp = datetime.datetime.now().strftime("%Y%m%d-%H%M%S")
    label = f"-{arguments.label}" if arguments.label else ""
    out_path = os.path.join(out_dir, f"shell-{stamp}{label}.json")
    with open(out_path, "w") as out:
        json.dump(results, out, indent=2)
        out.write("\n")
    print()
    print(report.table(results))
    print(f"\nresults: {os.path.relpath(out_path, arguments.repo)}")


if __name__ == "__main__":
    sys.exit(main())
