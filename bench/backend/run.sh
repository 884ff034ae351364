#!/bin/sh
# The backend benchmark: see bench/backend/README.md. Options: bench/backend/run.sh --help.
set -eu
here=$(dirname "$0")
exec python3 "$here/measure.py" "$@"
