"""A private desktop: one Xvfb display for the run, and per launch a fresh D-Bus session bus and
fresh XDG and temporary directories, so no launch sees what an earlier one left behind."""

import os
import select
import shutil
import signal
import subprocess
import tempfile
import time


def _first_line(stream, timeout, what):
    deadline = time.monotonic() + timeout
    text = b""
    while b"\n" not in text:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream], [], [], left)[0]:
            raise RuntimeError(f"{what}: no answer within {timeout} s")
        chunk = os.read(stream.fileno(), 256)
        if not chunk:
            raise RuntimeError(f"{what}: ended before answering ({text!r})")
        text += chunk
    return text.split(b"\n", 1)[0].decode().strip()


def stop_process(popen, timeout=5.0):
    if popen.poll() is None:
        popen.send_signal(signal.SIGTERM)
        try:
            popen.wait(timeout)
        except subprocess.TimeoutExpired:
            popen.kill()
            popen.wait(timeout)


class Display:
    def __init__(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end, "rb") as answer:
            self.name = ":" + _first_line(answer, 15, "Xvfb")

    def stop(self):
        stop_process(self.xvfb)


class Session:
    """One launch's bus and directories; stop() ends the bus and deletes the directories."""

    def __init__(self, display):
        self.root = tempfile.mkdtemp(prefix="fernholt-bench-")
        dirs = {name: os.path.join(self.root, name)
                for name in ("data", "config", "cache", "runtime", "tmp")}
        for path in dirs.values():
            os.mkdir(path, 0o700)
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        try:
            address = _first_line(self.bus.stdout, 10, "dbus-daemon")
        except RuntimeError:
            self.stop()
            raise
        self.env = {key: value for key, value in os.environ.items() if key != "WAYLAND_DISPLAY"}
        self.env.update({
            "DISPLAY": display.name,
            "DBUS_SESSION_BUS_ADDRESS": address,
            "XDG_DATA_HOME": dirs["data"],
            "XDG_CONFIG_HOME": dirs["config"],
            "XDG_CACHE_HOME": dirs["cache"],
            "XDG_RUNTIME_DIR": dirs["runtime"],
            "TMPDIR": dirs["tmp"],
            "GDK_BACKEND": "x11",
            "NO_AT_BRIDGE": "1",
            "FERNHOLT_TRACE_STARTUP": "1",
        })

    def stop(self):
        stop_process(self.bus)
        self.bus.stdout.close()
        shutil.rmtree(self.root, ignore_errors=True)
