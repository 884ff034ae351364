"""The shell left in the tray: launches it on a private desktop with a StatusNotifier panel,
closes the window (it hides), and reads the process tree's memory and its number of processes at
a fixed interval for as long as asked. Reports the memory's growth per hour after a settling
time (least-squares slope of PSS and of private memory) and the process count over the run.

Targets: growth at most 5 MB per hour; no more processes at the end than after settling.

Usage: /usr/bin/python3 bench/shell/soak.py [--build-dir build] [--hours 1] [--every 30]
       [--settle 300]      (the 8-hour soak: --hours 8)"""

import argparse
import json
import os
import sys
import time

from benchlib.tray import REPO, TrayShell

MIB_PER_MB = 1_000_000 / 1_048_576
GROWTH_TARGET_MB_PER_HOUR = 5


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default=os.environ.get("FERNHOLT_BUILD_DIR",
                                                              os.path.join(REPO, "build")))
    parser.add_argument("--hours", type=float, default=1.0, help="hours hidden")
    parser.add_argument("--every", type=float, default=30.0, help="seconds between readings")
    parser.add_argument("--settle", type=float, default=300.0,
                        help="seconds hidden before readings count towards the growth")
    parser.add_argument("--out", help="also write the readings and the summary here (JSON)")
    return parser.parse_args()


def slope_per_hour(points):
    """Least-squares slope of (seconds, value) points, per hour."""
    if len(points) < 2:
        return None
    mean_t = sum(t for t, _ in points) / len(points)
    mean_v = sum(v for _, v in points) / len(points)
    spread = sum((t - mean_t) ** 2 for t, _ in points)
    if spread == 0:
        return None
    return 3600 * sum((t - mean_t) * (v - mean_v) for t, v in points) / spread


def main():
    arguments = parse_arguments()
    readings = []
    with TrayShell(arguments.build_dir) as shell:
        time.sleep(10)
        shown = shell.memory()
        shell.close_window()
        started = time.monotonic()
        ends = started + arguments.hours * 3600
        while True:
            elapsed = time.monotonic() - started
            memory = shell.memory()
            readings.append({"s": round(elapsed), "pss_mib": memory["pss"],
                             "private_mib": memory["private"], "processes": memory["processes"],
                             "load": round(os.getloadavg()[0], 2)})
            print(json.dumps(readings[-1]), flush=True)
            if time.monotonic() + arguments.every > ends:
                break
            time.sleep(arguments.every)
        last = shell.memory()

    counted = [r for r in readings if r["s"] >= arguments.settle] or readings
    pss_growth = slope_per_hour([(r["s"], r["pss_mib"]) for r in counted])
    private_growth = slope_per_hour([(r["s"], r["private_mib"]) for r in counted])
    to_mb = lambda mib: None if mib is None else round(mib / MIB_PER_MB, 2)
    summary = {
        "hours": arguments.hours,
        "shown_pss_mib": shown["pss"],
        "settled_pss_mib": counted[0]["pss_mib"],
        "final_pss_mib": readings[-1]["pss_mib"],
        "pss_growth_mb_per_hour": to_mb(pss_growth),
        "private_growth_mb_per_hour": to_mb(private_growth),
        "processes_settled": counted[0]["processes"],
        "processes_most": max(r["processes"] for r in counted),
        "processes_final": readings[-1]["processes"],
        "final_by_process_mib": last["by_process"],
        "load_average": os.getloadavg(),
    }
    print(json.dumps(summary, indent=2))
    print(f"PSS growth {summary['pss_growth_mb_per_hour']} MB/h, private "
          f"{summary['private_growth_mb_per_hour']} MB/h (target ≤ {GROWTH_TARGET_MB_PER_HOUR}); "
          f"processes {summary['processes_settled']} → {summary['processes_final']} "
          f"(most {summary['processes_most']})")
    if arguments.out:
        with open(arguments.out, "w") as out:
            json.dump({"readings": readings, "summary": summary}, out, indent=2)


if __name__ == "__main__":
    sys.exit(main())
