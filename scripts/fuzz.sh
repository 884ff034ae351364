#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz/, clang with libFuzzer and the address and undefined-behaviour
# sanitizers) and runs each for a while from its seed corpus.
#   scripts/fuzz.sh [seconds per target, default 10] [target ...]
# The test command runs every target for a few seconds; a long run (an hour per target) is the
# same command with more seconds. New inputs found go to a work corpus under the build directory
# and are kept between runs; the seeds in tests/fuzz/corpus stay as they are. A crash or a
# sanitizer report stops that target, keeps the input as crash-* beside its corpus, and fails.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
shift || true
build_dir=${FERNHOLT_BUILD_DIR:-build}/fuzz
work=$build_dir/work

CXX=${FUZZ_CXX:-clang++} cmake -S tests/fuzz -B "$build_dir" -G Ninja >/dev/null || exit 1
cmake --build "$build_dir" --parallel "$(nproc)" || exit 1

if (($#)); then
  targets=("$@")
else
  mapfile -t targets < <(ls tests/fuzz/corpus; ls tests/fuzz/page | sed 's/\.mjs$//')
fi

failed=()
for target in "${targets[@]}"; do
  corpus=$work/$target
  mkdir -p "$corpus"
  started=$SECONDS
  # The page's parsers run in Node with their own generator; the native ones under libFuzzer.
  if [[ -f tests/fuzz/page/$target.mjs ]]; then
    run=(node "tests/fuzz/page/$target.mjs" "$seconds")
  else
    run=("$build_dir/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
      -print_final_stats=1 -artifact_prefix="$work/$target-" "$corpus" "tests/fuzz/corpus/$target")
  fi
  # One process, bounded by wall time; inputs found are merged into the work corpus.
  if "${run[@]}" >"$work/$target.log" 2>&1; then
    runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$work/$target.log" | grep -oE '[0-9]+$')
    echo "fuzz $target: ${runs:-?} inputs in $((SECONDS - started)) s, no fault"
  else
    echo "fuzz $target: FAULT (input and report kept in $work/)"
    grep -E 'ERROR|Error|runtime error|SUMMARY|Test unit written|^seed ' "$work/$target.log" | head -n 20
    failed+=("$target")
  fi
done

if ((${#failed[@]})); then
  echo "FERNHOLT_CHECK_FAILED: ${failed[*]}"
  exit 1
fi
