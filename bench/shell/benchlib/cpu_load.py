"""How busy the machine was while nothing of ours ran: a launch measured on a busy machine is
slow for reasons that are not the program's."""

import time


def _ticks():
    with open("/proc/stat") as stat:
        fields = [int(value) for value in stat.readline().split()[1:]]
    idle = fields[3] + fields[4]  # idle and iowait
    return sum(fields) - idle, sum(fields)


def busy_fraction_during(seconds):
    """Sleeps for seconds and returns the share of all CPU time that was busy meanwhile."""
    busy_before, total_before = _ticks()
    time.sleep(seconds)
    busy_after, total_after = _ticks()
    elapsed = total_after - total_before
    return (busy_after - busy_before) / elapsed if elapsed > 0 else 0.0


def wait_for_quiet(threshold, max_wait_s, window_s):
    """Samples windows of window_s until one is at most threshold busy or max_wait_s has passed
    (the launch then goes ahead anyway). Returns the last window's busy share and the wait."""
    started = time.monotonic()
    while True:
        busy = busy_fraction_during(window_s)
        waited = time.monotonic() - started
        if busy <= threshold or waited >= max_wait_s:
            return busy, waited
