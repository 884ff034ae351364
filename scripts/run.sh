#!/usr/bin/env bash
# Sets up, builds and starts the application.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
echo "run: starting fernholt-desktop (quit from its menu or with Ctrl+C)"
exec "${FERNHOLT_BUILD_DIR:-build}/shell/fernholt-desktop" "$@"
