#!/usr/bin/env bash
# One calibration of the plant model against its 5 ms target; see bench/README.md.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --build build --target fernholt_model_bench >/dev/null
mkdir -p bench/results
out="bench/results/model-$(date -u +%Y%m%dT%H%M%SZ).json"
result="$(build/bench/model/fernholt_model_bench "${1:-500}")"
printf '{"date": "%s", "commit": "%s", "command": "%s", "result": %s}\n' \
  "$(date -u +%FT%TZ)" "$(git rev-parse HEAD)" "bench/model/run.sh $*" "$result" >"$out"
echo "$result"
echo "written to $out"
