"""What a run prints: one line per launch while it goes, a table at the end."""

TARGETS = {
    "launch": 1.05,  # shell/reference, median launch to first load, both sandboxed
    "pss": 1.10,  # shell/reference, median PSS of the process tree
    "binary_bytes": 1_000_000,  # stripped shell without its embedded page files
}


def verdict(value, limit):
    return "PASS" if value <= limit else "OVER"


def launch_line(name, round_index, run):
    quit = f"{run['quit_s']:.2f} s" if run["quit_s"] is not None else "TIMEOUT"
    line = (f"  {name:9} #{round_index}{' (warm-up)' if run['warm_up'] else '':10}"
            f"{run['launch_s'] * 1000:6.0f} ms (CPU {run['cpu_to_first_load_s']:.2f} s)  "
            f"{run['pss_kib'] / 1024:6.1f} MiB PSS  "
            f"(+{run['bus_services_pss_kib'] / 1024:.1f} MiB bus services)  quit {quit}  "
            f"machine busy before: {run['background_cpu_busy']:.0%}")
    if run["waited_for_quiet_s"] >= 2:
        line += f" after waiting {run['waited_for_quiet_s']:.0f} s"
    if run["killed_after_quit"]:
        line += "  killed after quit: " + ", ".join(run["killed_after_quit"])
    if run["killed_after_bus"]:
        line += "  killed after bus: " + ", ".join(run["killed_after_bus"])
    return line


def _spread(summary, scale, unit, digits=0):
    return (f"{summary['median'] * scale:.{digits}f} {unit} "
            f"({summary['min'] * scale:.{digits}f}–{summary['max'] * scale:.{digits}f})")


def _row(label, key, scale, unit, programs, digits=0):
    return (f"{label:36}" + "".join(f"{_spread(programs[name][key], scale, unit, digits):>30}"
                                    for name in ("shell", "reference")))


def _ratio_line(label, value, paired, limit):
    line = f"{label:36}{value:6.3f}   median of per-round ratios {paired:.3f}"
    if limit is not None:
        line += f"   target ≤ {limit:.2f}   {verdict(value, limit)}"
    return line


def table(results):
    programs, ratios, size = results["programs"], results["ratios"], results["binary"]
    n = programs["shell"]["launch_s"]["n"]
    busy = sum(run["background_cpu_busy"] > results["settings"]["quiet"]
               for program_runs in results["runs"].values() for run in program_runs
               if not run["warm_up"])
    lines = [
        f"{f'median (min–max) of {n} launches':36}{'shell':>30}{'reference':>30}",
        _row("launch to first load", "launch_s", 1000, "ms", programs),
        _row("  CPU time used by then", "cpu_to_first_load_s", 1, "s", programs, 2),
        _row("PSS of the process tree", "pss_kib", 1 / 1024, "MiB", programs),
        _row("  bus services it started", "bus_services_pss_kib", 1 / 1024, "MiB", programs, 1),
        "",
        _ratio_line("launch, shell/reference", ratios["launch"], ratios["launch_paired"],
                    TARGETS["launch"]),
        f"{'  CPU time to first load':36}{ratios['cpu_to_first_load']:6.3f}",
        _ratio_line("PSS, shell/reference", ratios["pss"], ratios["pss_paired"], TARGETS["pss"]),
        f"{'stripped shell w/o page files':36}{size['stripped_without_embedded_bytes']:,} B   "
        f"target ≤ {TARGETS['binary_bytes']:,} B   "
        f"{verdict(size['stripped_without_embedded_bytes'], TARGETS['binary_bytes'])}",
        f"  stripped {size['stripped_bytes']:,} B = {size['stripped_without_embedded_bytes']:,} B "
        f"+ {size['embedded_files_bytes']:,} B embedded page files "
        f"(unstripped {size['unstripped_bytes']:,} B)",
        "",
        "PSS by process name, median MiB:",
    ]
    for name in ("shell", "reference"):
        parts = ", ".join(f"{process} {kib / 1024:.1f}"
                          for process, kib in programs[name]["pss_by_process_kib"].items())
        lines.append(f"  {name}: {parts}")
    if busy:
        lines += ["", f"warning: {busy} of {2 * n} measured launches started while the machine "
                      f"was busier than {results['settings']['quiet']:.0%} with other work; "
                      "launch times are then inflated and noisy."]
    return "\n".join(lines)
