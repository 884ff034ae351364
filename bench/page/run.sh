#!/usr/bin/env bash
# The page's entry size against its 200 KB budget of compressed script; see bench/README.md.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -d web/node_modules ] || scripts/setup.sh
exec node bench/page/entry_size.mjs
