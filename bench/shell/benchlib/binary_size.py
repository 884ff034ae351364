"""Size of the shell's executable once stripped, with and without the page it carries."""

import os
import subprocess
import tempfile

EMBEDDED_SECTION = ".fernholt_files"


def section_size(path, section):
    listing = subprocess.run(["readelf", "-SW", path], check=True, capture_output=True,
                             text=True, timeout=30).stdout
    for line in listing.splitlines():
        # "  [18] .fernholt_files   PROGBITS   000000000003c88c 03c88c 00ee39 00   A  0   0  1"
        fields = line.replace("[ ", "[").split()
        if len(fields) > 5 and fields[1] == section:
            return int(fields[5], 16)
    raise RuntimeError(f"{path} has no {section} section")


def stripped_sizes(binary):
    with tempfile.TemporaryDirectory(prefix="fernholt-bench-strip-") as scratch:
        copy = os.path.join(scratch, "stripped")
        subprocess.run(["strip", "-o", copy, binary], check=True, timeout=60)
        stripped = os.path.getsize(copy)
        embedded = section_size(copy, EMBEDDED_SECTION)
    return {
        "unstripped_bytes": os.path.getsize(binary),
        "stripped_bytes": stripped,
        "embedded_files_bytes": embedded,
        "stripped_without_embedded_bytes": stripped - embedded,
    }
