#!/usr/bin/python3
"""Renders the application icon's SVG source into the PNG sizes of the freedesktop hicolor theme
and into the page's favicon.ico. The outputs are committed: run this again only after changing
the SVG. It uses gdk-pixbuf's SVG loader through GObject introspection, so nothing beyond the
desktop's own libraries is needed."""

import struct
import sys
from pathlib import Path

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
SOURCE = HERE / "app.fernholt.Desktop.svg"
HICOLOR_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
FAVICON_SIZES = (16, 32, 48)


def render(size):
    return GdkPixbuf.Pixbuf.new_from_file_at_size(str(SOURCE), size, size)


def png_bytes(pixbuf):
    ok, data = pixbuf.save_to_bufferv("png", [], [])
    if not ok:
        sys.exit(f"could not encode a {pixbuf.get_width()} px PNG")
    return data


def ico_bytes(images):
    # An ICO directory whose entries are whole PNG files, which every current browser reads.
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    directory, bodies = b"", b""
    for size, data in images:
        edge = 0 if size >= 256 else size
        directory += struct.pack("<BBBBHHII", edge, edge, 0, 0, 1, 32, len(data), offset)
        bodies += data
        offset += len(data)
    return header + directory + bodies


def main():
    for size in HICOLOR_SIZES:
        target = HERE / "hicolor" / f"{size}x{size}" / "apps" / "app.fernholt.Desktop.png"
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(png_bytes(render(size)))
    public = REPO / "web" / "public"
    (public / "favicon.ico").write_bytes(
        ico_bytes([(size, png_bytes(render(size))) for size in FAVICON_SIZES])
    )
    (public / "icon-192.png").write_bytes(png_bytes(render(192)))


if __name__ == "__main__":
    main()
