"""A tray-resident day: launches the shell on a private desktop with a StatusNotifier panel,
reads the process tree's memory while the window is shown, closes the window (it hides), reads
the memory again after a while hidden, and then the CPU the tree spends over a longer stretch.

Targets: hidden PSS at most 0.8 × shown PSS; idle CPU while hidden under 0.5 % of one core.

Usage: /usr/bin/python3 bench/shell/hidden.py [--build-dir build] [--hidden 300] [--idle 600]"""

import argparse
import json
import os
import sys
import time

from benchlib.tray import REPO, TrayShell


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


def main():
    arguments = parse_arguments()
    with TrayShell(arguments.build_dir) as shell:
        time.sleep(arguments.settle)
        shown = shell.memory()

        shell.close_window()
        time.sleep(arguments.hidden)
        hidden = shell.memory()
        cpu_before = shell.cpu_seconds()
        started = time.monotonic()
        time.sleep(arguments.idle)
        cpu_share = (shell.cpu_seconds() - cpu_before) / (time.monotonic() - started)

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


if __name__ == "__main__":
    sys.exit(main())
