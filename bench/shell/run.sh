#!/usr/bin/env bash
# Compares the desktop shell with a minimal GTK + WebKitGTK program that loads the same page:
# launch to first load, memory of the whole process tree, and the shell's stripped size.
# Extra arguments go to measure.py (see --help), e.g. --launches 9 or
# --env WEBKIT_DISABLE_COMPOSITING_MODE=1.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$bench_dir/../.." && pwd)
build_dir=${FERNHOLT_BUILD_DIR:-$repo/build}
command="bench/shell/run.sh${*:+ $(printf '%q ' "$@")}"

for needed in "$build_dir/shell/fernholt-desktop" "$build_dir/web-dist/index.html"; do
  if [ ! -e "$needed" ]; then
    echo "run.sh: $needed is missing; build first with scripts/build.sh" >&2
    exit 1
  fi
done

make --silent -C "$bench_dir/reference" BUILD_DIR="$bench_dir/reference/build"

exec /usr/bin/python3 "$bench_dir/measure.py" \
  --repo "$repo" \
  --shell "$build_dir/shell/fernholt-desktop" \
  --reference "$bench_dir/reference/build/fernholt-reference" \
  --web-root "$build_dir/web-dist" \
  --command "${command% }" \
  "$@"
