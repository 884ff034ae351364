#!/usr/bin/env bash
# The page's benchmarks: the entry size against its 200 KB budget of compressed script, then the
# specimen model over 1,000 rows against its 2 ms target, then the care engine over 1,000 and
# 10,000 specimens against its 2 ms and 25 ms targets, then the sanctuary list's filtering and
# sorting of 1,000 cards against its 2 ms target, then the care-scenario simulator over a 30-day
# horizon against its 1 ms target and, with the backend built, the specimen page's route change
# to its Now and Shadow tabs painted against 150 ms; see bench/README.md.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -d web/node_modules ] || scripts/setup.sh
node bench/page/entry_size.mjs
node bench/page/specimen_model.mjs
node bench/page/care_engine.mjs
node bench/page/sanctuary.mjs
node bench/page/specimen_page.mjs
