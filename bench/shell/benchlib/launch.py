"""One measured launch: spawn, wait for the first-load trace line, read the memory of the whole
process tree a while later, then quit the program as a user would and sweep up what is left."""

import os
import re
import signal
import subprocess
import threading
import time
from collections import deque
from dataclasses import dataclass, field

from . import proctree
from .desktop import Session

TRACE_LINE = re.compile(r"first load finished at monotonic (\d+) us")


@dataclass
class Program:
    name: str
    argv: list
    env: dict = field(default_factory=dict)


class _TraceWatcher(threading.Thread):
    """Reads the program's standard error so the pipe never fills, noting the first trace line
    and the CPU time the program's processes had used by then."""

    def __init__(self, stream, root_pid):
        super().__init__(daemon=True)
        self.stream = stream
        self.root_pid = root_pid
        self.loaded_us = None
        self.cpu_s = None
        self.tail = deque(maxlen=20)
        self.seen = threading.Event()
        self.start()

    def run(self):
        for raw in self.stream:
            line = raw.decode(errors="replace").rstrip()
            self.tail.append(line)
            match = TRACE_LINE.search(line)
            if match and self.loaded_us is None:
                self.loaded_us = int(match.group(1))
                self.cpu_s = proctree.cpu_seconds(_program_tree(self.root_pid))
                self.seen.set()
        self.seen.set()


def _program_tree(root_pid):
    """The program's process and all its descendants."""
    procs = proctree.all_procs()
    if root_pid not in procs:
        return []
    return [procs[root_pid]] + proctree.descendants([root_pid], procs)


def _outside_tree(managed):
    """Processes adopted by this runner (a subreaper) that are not the program's: in practice
    services the session bus started on the program's behalf, which detach from the bus."""
    procs = proctree.all_procs()
    roots = [pid for pid, proc in procs.items() if proc.ppid == os.getpid() and pid not in managed]
    return [procs[pid] for pid in roots] + proctree.descendants(roots, procs)


def _memory(procs):
    return [{"name": proc.name, "pss_kib": proctree.pss_kib(proc.pid)} for proc in procs]


def run_once(program, display, settle_s, load_timeout_s, quit_timeout_s):
    session = Session(display)
    popen = None
    result = None
    managed = {display.xvfb.pid, session.bus.pid}
    try:
        env = dict(session.env, **program.env)
        started = time.monotonic()
        popen = subprocess.Popen(program.argv, env=env, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        managed.add(popen.pid)
        watcher = _TraceWatcher(popen.stderr, popen.pid)
        watcher.seen.wait(load_timeout_s)
        if watcher.loaded_us is None:
            raise RuntimeError(f"{program.name}: no first-load trace line within "
                               f"{load_timeout_s} s; last output: {list(watcher.tail)}")
        launch_s = watcher.loaded_us / 1e6 - started

        time.sleep(settle_s)
        tree = _program_tree(popen.pid)
        processes = _memory(tree)
        bus_services = _memory(proctree.descendants([session.bus.pid]) + _outside_tree(managed))

        # Anything spawned after the memory reading has to go as well.
        tree += _program_tree(popen.pid)
        quit_started = time.monotonic()
        popen.send_signal(signal.SIGTERM)
        try:
            exit_code = popen.wait(quit_timeout_s)
            quit_s = time.monotonic() - quit_started
        except subprocess.TimeoutExpired:
            exit_code, quit_s = None, None
        leftovers = proctree.wait_gone(tree, 5.0, managed)
        killed = proctree.kill_all(leftovers, managed)
        result = {
            "launch_s": launch_s,
            "cpu_to_first_load_s": watcher.cpu_s,
            "pss_kib": sum(p["pss_kib"] or 0 for p in processes),
            "processes": processes,
            "bus_services": bus_services,
            "bus_services_pss_kib": sum(p["pss_kib"] or 0 for p in bus_services),
            "exit_code": exit_code,
            "quit_s": quit_s,
            "killed_after_quit": killed,
        }
    finally:
        if popen is not None and popen.poll() is None:
            popen.kill()
            popen.wait(5)
        session.stop()
        # Whatever the bus had started, or the program left detached, ends with the launch.
        strays = sweep(keep={display.xvfb.pid})
    result["killed_after_bus"] = strays
    return result


def sweep(keep):
    """Kills every process below this runner outside the subtrees of the processes in keep."""
    procs = proctree.all_procs()
    roots = [proc.pid for proc in procs.values()
             if proc.ppid == os.getpid() and proc.pid not in keep]
    strays = [procs[pid] for pid in roots] + proctree.descendants(roots, procs)
    strays = proctree.wait_gone([proc for proc in strays if proc.state != "Z"], 2.0, keep)
    killed = proctree.kill_all(strays, keep)
    proctree.reap_zombie_children(keep)
    return killed
