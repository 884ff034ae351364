"""The shell as a tray-resident application: launched on a private desktop with a StatusNotifier
panel (so the tray icon has a host and closing the window hides it), and the memory of its
process tree read by process name."""

import os
import signal
import subprocess
import time

from benchlib import proctree
from benchlib.desktop import Display, Session, stop_process

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
PANEL = os.path.join(REPO, "tests", "e2e", "lib", "status_notifier_panel.py")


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
        entry = by_name.setdefault(proc.name, {"pss": 0.0, "private": 0.0, "count": 0})
        entry["pss"] += rollup.get("Pss", 0) / 1024
        entry["private"] += (rollup.get("Private_Clean", 0) + rollup.get("Private_Dirty", 0)) / 1024
        entry["count"] += 1
    rounded = {name: {key: round(value, 1) for key, value in entry.items()}
               for name, entry in sorted(by_name.items())}
    return {"pss": round(sum(entry["pss"] for entry in by_name.values()), 1),
            "private": round(sum(entry["private"] for entry in by_name.values()), 1),
            "processes": sum(entry["count"] for entry in by_name.values()),
            "by_process": rounded}


class TrayShell:
    """`with TrayShell(build_dir) as shell:` runs the shell until the block ends."""

    def __init__(self, build_dir):
        self.program = os.path.join(build_dir, "shell", "fernholt-desktop")
        self.wm_close = os.path.join(build_dir, "tests", "e2e", "tools", "fernholt-wm-close")
        self.display = self.session = self.panel = self.popen = None

    def __enter__(self):
        try:
            self.display = Display()
            self.session = Session(self.display)
            self.panel = subprocess.Popen(["/usr/bin/python3", PANEL], env=self.session.env,
                                          stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                          stderr=subprocess.DEVNULL)
            self.panel.stdout.readline()  # ready
            self.popen = subprocess.Popen([self.program], env=self.session.env,
                                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)
            self.window = self._main_window()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _main_window(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--name", "^Fernholt$"],
                                   env=self.session.env, capture_output=True, text=True)
            if found.stdout.strip():
                return found.stdout.split()[-1]
            time.sleep(0.2)
        raise RuntimeError("the main window did not appear")

    def close_window(self):
        """What the window manager's close button does: the shell hides to the tray."""
        subprocess.run([self.wm_close, self.window], env=self.session.env, check=True)

    def memory(self):
        return memory_mib(self.popen.pid)

    def cpu_seconds(self):
        return proctree.cpu_seconds(tree_of(self.popen.pid))

    def __exit__(self, *_):
        if self.popen is not None:
            self.popen.send_signal(signal.SIGTERM)
            try:
                self.popen.wait(15)
            except subprocess.TimeoutExpired:
                self.popen.kill()
        if self.panel is not None:
            stop_process(self.panel)
        if self.session is not None:
            self.session.stop()
        if self.display is not None:
            self.display.stop()
