#!/usr/bin/env bash
# Sets up, builds and runs every test: C++ unit tests (CTest), the page's unit tests (Vitest),
# formatting and type checks, short fuzzing runs of the parsers, the backend's conformance suites
# (the official client against the real backend and its own PostgreSQL), the page's end-to-end
# suites (the built page in headless Chromium against the real backend) and the desktop
# end-to-end suites under Xvfb.
set -uo pipefail
cd "$(dirname "$0")/.."
build_dir=${FERNHOLT_BUILD_DIR:-build}
logs=$build_dir/test-logs

scripts/setup.sh || exit 1
scripts/build.sh || exit 1
mkdir -p "$logs"

passed=0
failed=0
failed_suites=()

# Runs one suite, keeps its output in a log, and adds its counts to the totals. The count parser
# reads the runner's own closing lines; a suite that fails without them counts as one failure.
suite() {
  local name=$1 parser=$2
  shift 2
  echo "== $name"
  "$@" 2>&1 | tee "$logs/$name.log"
  local status=${PIPESTATUS[0]}
  local counts
  counts=$("$parser" "$logs/$name.log")
  local p=${counts% *} f=${counts#* }
  if [ "$status" -ne 0 ] && [ "$f" -eq 0 ]; then f=1; fi
  passed=$((passed + p))
  failed=$((failed + f))
  [ "$status" -eq 0 ] || failed_suites+=("$name")
}

ctest_counts() {
  local line total failures
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n1)
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  failures=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
  echo "$(( ${total:-0} - ${failures:-0} )) ${failures:-0}"
}

vitest_counts() {
  local line p f
  line=$(sed 's/\x1b\[[0-9;]*m//g' "$1" | grep -E '^\s*Tests\s' | tail -n1)
  p=$(grep -oE '[0-9]+ passed' <<<"$line" | grep -oE '[0-9]+')
  f=$(grep -oE '[0-9]+ failed' <<<"$line" | grep -oE '[0-9]+')
  echo "${p:-0} ${f:-0}"
}

node_counts() {
  local p f
  p=$(grep -E '^# pass [0-9]+' "$1" | tail -n1 | grep -oE '[0-9]+')
  f=$(grep -E '^# fail [0-9]+' "$1" | tail -n1 | grep -oE '[0-9]+')
  echo "${p:-0} ${f:-0}"
}

check_counts() {
  # A check is one test: it passed when its log says nothing went wrong.
  if grep -q 'FERNHOLT_CHECK_FAILED' "$1"; then echo "0 1"; else echo "1 0"; fi
}

format_check() {
  local files
  mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c')
  clang-format --dry-run -Werror "${files[@]}" || { echo FERNHOLT_CHECK_FAILED; return 1; }
}

page_checks() {
  (cd web && npm run --silent typecheck && npm run --silent lint && npm run --silent format:check &&
    npx --no-install prettier --config .prettierrc.json --check ../tests/e2e ../tests/conformance) ||
    { echo FERNHOLT_CHECK_FAILED; return 1; }
}

suite cpp-unit ctest_counts ctest --test-dir "$build_dir" --parallel 2 --output-on-failure
suite page-unit vitest_counts bash -c 'cd web && npx --no-install vitest run'
suite format check_counts format_check
suite page-checks check_counts page_checks
# Every parser that reads outside input, fuzzed for a few seconds each (scripts/fuzz.sh runs longer).
suite fuzz-smoke check_counts scripts/fuzz.sh 10
suite backend-conformance node_counts node --test --test-concurrency=1 --test-reporter=tap \
  tests/conformance/
suite page-e2e node_counts node --test --test-concurrency=1 --test-reporter=tap \
  tests/e2e/page/
suite desktop-e2e node_counts node --test --test-concurrency=1 --test-reporter=tap \
  tests/e2e/shell/

echo
if ((${#failed_suites[@]})); then echo "failed suites: ${failed_suites[*]}"; fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && ((${#failed_suites[@]} == 0))
