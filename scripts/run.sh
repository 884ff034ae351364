#!/usr/bin/env bash
# Sets up, builds and starts the application: the local backend in the background (its log in
# its data directory), then the shell. Quitting the shell stops the backend.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
build_dir=${FERNHOLT_BUILD_DIR:-build}

# The backend's own default, except for root: a root backend runs its PostgreSQL as the postgres
# user, which cannot reach a folder under /root.
if [ "$(id -u)" -eq 0 ]; then
  default_data_dir=/var/lib/fernholt/backend
else
  default_data_dir=${XDG_DATA_HOME:-$HOME/.local/share}/fernholt/backend
fi
export FERNHOLT_BACKEND_DATA_DIR=${FERNHOLT_BACKEND_DATA_DIR:-$default_data_dir}
mkdir -p -m 0700 "$FERNHOLT_BACKEND_DATA_DIR"
# The backend rotates its own log (requests and messages); its messages alone, which stay few,
# also go to the messages file that this script watches for the listening line.
log=$FERNHOLT_BACKEND_DATA_DIR/backend.log
messages=$FERNHOLT_BACKEND_DATA_DIR/backend-messages.log
touch "$messages" && chmod 600 "$messages"
lines_before=$(wc -l <"$messages")

"$build_dir/backend/fernholt-backend" --log-file "$log" >>"$messages" 2>&1 &
backend=$!
trap 'kill -TERM "$backend" 2>/dev/null || true; wait "$backend" 2>/dev/null || true' EXIT

# The first start creates the database cluster, which takes a few seconds.
listening=""
for _ in $(seq 900); do
  listening=$(tail -n +"$((lines_before + 1))" "$messages" | grep -m1 '^fernholt-backend listening on' || true)
  [ -n "$listening" ] && break
  kill -0 "$backend" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$listening" ]; then
  echo "run: the backend did not start; the end of $messages:" >&2
  tail -n 20 "$messages" >&2
  exit 1
fi
echo "run: $listening (log: $log)"

echo "run: starting fernholt-desktop (quit from its menu or with Ctrl+C)"
"$build_dir/shell/fernholt-desktop" "$@"
