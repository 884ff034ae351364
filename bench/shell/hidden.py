"""A tray-resident day: launches the shell on a private desktop with a StatusNotifier panel,
reads the process tree's memory while the window is shown, closes the window (it hides), reads
the memory again after a while hidden, and then the CPU the tree spends over a longer stretch.

Targets: hidden PSS at most 0.8 × shown PSS; idle CPU while hidden under 0.5 % of one core.

Usage: /usr/bin/python3 bench/shell/hidden.py [--build-dir build] [--hidden 300] [--idle 600]"""

import argparse
import json
import os
import signal
import subprocess
import sys
import time

from benchlib import proctree
from benchlib.desktop import Display, Session, stop_process

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
PANEL = os.path.join(REPO, "tests", "e2e", "lib", "status_notifier_panel.py")


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default=os.environ.get("FERNHOLT_BUILD_DIR",
                                                              os.path.join(REPO, "build")))
    parser.add_argument("--settle", type=float, default=10.0,
                        help="seconds shown before the shown reading")
    parser.add_argument("--hidden", type=float, default=300.0,
                        help="seconds hidden before the hidden reading")
    parser.add_argument("--idle", type=float, default=600.0,
                        help="seconds after the hidden reading over which the CPU time is taken")
    return parser.parse_args()


def tree_of(pid):
    procs = proctree.all_procs()
    return [procs[pid]] + proctree.descendants([pid], procs) if pid in procs else []


def memory_mib(pid):
    """The tree's PSS and private memory, in total and by process name."""
    by_name = {}
    for proc in tree_of(pid):
        rollup = proctree.rollup_kib(proc.pid)
        if rollup is None:
            continue
        entry = by_name.setdefault(proc.name, {"pss": 0.0, "private": 0.0})
        entry["pss"] += rollup.get("Pss", 0) / 1024
        entry["private"] += (rollup.get("Private_Clean", 0) + rollup.get("Private_Dirty", 0)) / 1024
    rounded = {name: {key: round(value, 1) for key, value in entry.items()}
               for name, entry in sorted(by_name.items())}
    return {"pss": round(sum(entry["pss"] for entry in by_name.values()), 1),
            "private": round(sum(entry["private"] for entry in by_name.values()), 1),
            "by_process": rounded}


def main_window(env):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--name", "^Fernholt$"], env=env,
                               capture_output=True, text=True)
        if found.stdout.strip():
            return found.stdout.split()[-1]
        time.sleep(0.2)
    raise RuntimeError("the main window did not appear")


def main():
    arguments = parse_arguments()
    shell = os.path.join(arguments.build_dir, "shell", "fernholt-desktop")
    wm_close = os.path.join(arguments.build_dir, "tests", "e2e", "tools", "fernholt-wm-close")
    display = Display()
    session = Session(display)
    panel = popen = None
    try:
        panel = subprocess.Popen(["/usr/bin/python3", PANEL], env=session.env,
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL)
        panel.stdout.readline()  # ready
        popen = subprocess.Popen([shell], env=session.env, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = main_window(session.env)
        time.sleep(arguments.settle)
        shown = memory_mib(popen.pid)

        subprocess.run([wm_close, window], env=session.env, check=True)
        time.sleep(arguments.hidden)
        hidden = memory_mib(popen.pid)
        cpu_before = proctree.cpu_seconds(tree_of(popen.pid))
        started = time.monotonic()
        time.sleep(arguments.idle)
        cpu_share = (proctree.cpu_seconds(tree_of(popen.pid)) - cpu_before) / (
            time.monotonic() - started)

        result = {
            "shown_pss_mib": shown["pss"],
            "hidden_pss_mib": hidden["pss"],
            "hidden_to_shown": round(hidden["pss"] / shown["pss"], 3),
            "shown_private_mib": shown["private"],
            "hidden_private_mib": hidden["private"],
            "hidden_to_shown_private": round(hidden["private"] / shown["private"], 3),
            "shown_by_process_mib": shown["by_process"],
            "hidden_by_process_mib": hidden["by_process"],
            "load_average": os.getloadavg(),
            "hidden_idle_cpu_percent_of_one_core": round(100 * cpu_share, 3),
            "hidden_s": arguments.hidden,
            "idle_s": arguments.idle,
        }
        print(json.dumps(result, indent=2))
        print(f"hidden/shown PSS {result['hidden_to_shown']} (target ≤ 0.8); idle CPU "
              f"{result['hidden_idle_cpu_percent_of_one_core']} % of a core (target < 0.5 %)")
    finally:
        if popen is not None:
            popen.send_signal(signal.SIGTERM)
            try:
                popen.wait(15)
            except subprocess.TimeoutExpired:
                popen.kill()
        if panel is not None:
            stop_process(panel)
        session.stop()
        display.stop()


if __name__ == "__main__":
    sys.exit(main())
