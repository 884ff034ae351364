#!/usr/bin/env bash
# Installs what building, running and testing need: Debian packages (only those missing) and the
# page's npm packages from the committed lock file. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config clang-format clang libclang-rt-14-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev libbrotli-dev nlohmann-json3-dev libgtest-dev
  webkit2gtk-driver xvfb dbus x11-utils xdotool procps chromium python3-gi gir1.2-glib-2.0 appstream
  libboost-dev libpq-dev libssl-dev libzip-dev unzip postgresql-15
)
# Node.js may come from elsewhere than Debian; Debian's is used only when there is none.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# npm ci only when the lock file changed since the last install.
install_npm() {
  local dir=$1 stamp=$1/node_modules/.fernholt-lock
  local sum
  sum=$(sha256sum "$dir/package-lock.json" | cut -d' ' -f1)
  if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$sum" ]; then
    echo "setup: npm ci in $dir"
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    echo "$sum" >"$stamp"
  fi
}
install_npm web
for dir in tests/e2e tests/conformance; do
  [ -f "$dir/package-lock.json" ] && install_npm "$dir"
done

echo "setup: ready"
