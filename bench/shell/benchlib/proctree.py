"""Process-tree bookkeeping from /proc: who descends from whom, how much memory each holds."""

import os
import signal
import time
from dataclasses import dataclass


@dataclass(frozen=True)
class Proc:
    # The start time tells a process from a later one that reused its id.
    pid: int
    start: int
    ppid: int
    name: str
    state: str
    # User and system time of the process and of the children it has waited for.
    cpu_ticks: int


def read_proc(pid):
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            text = stat.read().decode(errors="replace")
    except OSError:
        return None
    # The name is in parentheses and may itself hold spaces or parentheses.
    name = text[text.index("(") + 1 : text.rindex(")")]
    fields = text[text.rindex(")") + 2 :].split()
    return Proc(pid=pid, start=int(fields[19]), ppid=int(fields[1]), name=name, state=fields[0],
                cpu_ticks=sum(int(value) for value in fields[11:15]))


def all_procs():
    procs = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            proc = read_proc(int(entry))
            if proc is not None:
                procs[proc.pid] = proc
    return procs


def descendants(root_pids, procs=None):
    """Every process below any of root_pids (the roots excluded)."""
    procs = all_procs() if procs is None else procs
    children = {}
    for proc in procs.values():
        children.setdefault(proc.ppid, []).append(proc)
    found, pending = [], list(root_pids)
    while pending:
        for child in children.get(pending.pop(), []):
            found.append(child)
            pending.append(child.pid)
    return found


def cpu_seconds(procs):
    return sum(proc.cpu_ticks for proc in procs) / os.sysconf("SC_CLK_TCK")


def alive(proc):
    now = read_proc(proc.pid)
    return now is not None and now.start == proc.start and now.state != "Z"


def pss_kib(pid):
    """Proportional set size in KiB, or None once the process is gone."""
    try:
        with open(f"/proc/{pid}/smaps_rollup") as rollup:
            for line in rollup:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def rollup_kib(pid, fields=("Pss", "Private_Clean", "Private_Dirty", "Anonymous")):
    """The named smaps_rollup figures in KiB, or None once the process is gone. Private pages
    are the process's alone; its PSS also holds a share of every library page it maps, which
    shrinks as more programs map the same library."""
    try:
        with open(f"/proc/{pid}/smaps_rollup") as rollup:
            found = {}
            for line in rollup:
                key, _, rest = line.partition(":")
                if key in fields:
                    found[key] = int(rest.split()[0])
            return found
    except OSError:
        return None


def reap_zombie_children(keep):
    """Reaps zombies adopted by this process (it is a subreaper), except those in keep,
    which belong to subprocess.Popen objects that wait for them themselves."""
    for proc in descendants([os.getpid()]):
        if proc.ppid == os.getpid() and proc.state == "Z" and proc.pid not in keep:
            try:
                os.waitpid(proc.pid, os.WNOHANG)
            except ChildProcessError:
                pass


def wait_gone(procs, timeout, keep=()):
    deadline = time.monotonic() + timeout
    while True:
        reap_zombie_children(keep)
        remaining = [proc for proc in procs if alive(proc)]
        if not remaining or time.monotonic() >= deadline:
            return remaining
        time.sleep(0.05)


def kill_all(procs, keep=()):
    """SIGKILLs what is still alive of procs; returns the names of those it had to kill."""
    killed = []
    for proc in procs:
        if alive(proc):
            try:
                os.kill(proc.pid, signal.SIGKILL)
                killed.append(proc.name)
            except ProcessLookupError:
                pass
    wait_gone(procs, 2.0, keep)
    return killed
