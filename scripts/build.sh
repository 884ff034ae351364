#!/usr/bin/env bash
# One build: the page (Vite), the embedder, then the C++ programs and their tests.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${FERNHOLT_BUILD_DIR:-build}
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build_dir" --parallel 2
