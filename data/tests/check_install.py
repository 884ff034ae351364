#!/usr/bin/python3
"""Installs the build into a temporary prefix and checks what a desktop needs from it: the two
programs, the backend's migrations and page where the installed backend looks for them, the icon
in every hicolor size and as SVG, a desktop entry the desktop can load, AppStream metainfo that
validates, and the backend's user unit pointing at the installed program.

Usage: check_install.py <build dir> <application id>"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

HICOLOR_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def png_size(path):
    header = path.read_bytes()[:24]
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def main(build_dir, app_id):
    with tempfile.TemporaryDirectory(prefix="fernholt-install-") as prefix_text:
        prefix = Path(prefix_text)
        subprocess.run(
            ["cmake", "--install", build_dir, "--prefix", str(prefix)],
            check=True, stdout=subprocess.DEVNULL,
        )
        share = prefix / "share"

        for program in ("fernholt-desktop", "fernholt-backend"):
            path = prefix / "bin" / program
            check(path.is_file() and path.stat().st_mode & 0o111, f"bin/{program} is executable")

        backend_share = share / "fernholt" / "backend"
        check(any((backend_share / "migrations").glob("*.sql")), "the migrations are installed")
        check((backend_share / "page" / "index.html").is_file(), "the page is installed")
        # The installed backend reports the folders it will use; they must be the installed ones.
        help_text = subprocess.run(
            [str(prefix / "bin" / "fernholt-backend"), "--help"],
            capture_output=True, text=True, check=True,
        ).stdout
        for folder in ("migrations", "page"):
            check(str(backend_share / folder) in help_text,
                  f"the installed backend defaults to its installed {folder}")

        for size in HICOLOR_SIZES:
            icon = share / "icons" / "hicolor" / f"{size}x{size}" / "apps" / f"{app_id}.png"
            check(icon.is_file() and png_size(icon) == (size, size), f"a {size} px icon")
        svg = share / "icons" / "hicolor" / "scalable" / "apps" / f"{app_id}.svg"
        check(svg.is_file() and b"<svg" in svg.read_bytes(), "the scalable icon")

        entry_path = share / "applications" / f"{app_id}.desktop"
        # The desktop loads an entry only when its program is on the PATH, as it is once installed.
        os.environ["PATH"] = f"{prefix / 'bin'}:{os.environ.get('PATH', '')}"
        entry = Gio.DesktopAppInfo.new_from_filename(str(entry_path)) if entry_path.is_file() else None
        check(entry is not None, "the desktop entry loads")
        if entry is not None:
            check(entry.get_executable() == "fernholt-desktop", "the entry starts fernholt-desktop")
            check(entry.get_string("Icon") == app_id, "the entry names the installed icon")
            check("x-scheme-handler/fernholt" in entry.get_supported_types(),
                  "the entry takes fernholt links")
            check(entry.should_show(), "the entry shows in the launcher")
        validator = shutil.which("desktop-file-validate")
        if validator and entry_path.is_file():
            result = subprocess.run([validator, str(entry_path)], capture_output=True, text=True)
            check(result.returncode == 0, f"desktop-file-validate: {result.stdout}{result.stderr}")

        metainfo = share / "metainfo" / f"{app_id}.metainfo.xml"
        check(metainfo.is_file(), "the metainfo is installed")
        appstream = shutil.which("appstreamcli")
        if appstream and metainfo.is_file():
            result = subprocess.run(
                [appstream, "validate", "--no-net", str(metainfo)], capture_output=True, text=True
            )
            check(result.returncode == 0, f"appstreamcli validate: {result.stdout}{result.stderr}")

        unit = share / "systemd" / "user" / "fernholt-backend.service"
        unit_text = unit.read_text() if unit.is_file() else ""
        keys = GLib.KeyFile()
        try:
            keys.load_from_data(unit_text, len(unit_text.encode()), GLib.KeyFileFlags.NONE)
            exec_start = keys.get_string("Service", "ExecStart")
        except GLib.Error:
            exec_start = None
        check(exec_start == str(prefix / "bin" / "fernholt-backend"),
              f"the user unit starts the installed backend (ExecStart={exec_start})")

    for failure in failures:
        print(f"not as expected: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
