#!/usr/bin/env bash
# Installs the Debian packages of a list that are not yet installed: deps/debian-packages.txt (the
# desktop build), or the list given (deps/web-packages.txt: the web build).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
list="${1:-$here/deps/debian-packages.txt}"
mapfile -t wanted < <(grep -v '^\s*#' "$list" | sed '/^\s*$/d')
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
# Another apt (an unattended upgrade, a second build) may hold the package lock: wait for it
# rather than fail. apt-get install waits by itself; apt-get update has no such option for the
# lists lock, so it is retried.
lock_wait=600
wait_for_update() {
  local waited=0
  until "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=$lock_wait update -qq; do
    if [ $waited -ge $lock_wait ]; then
      echo "apt-get update kept failing for ${lock_wait} s" >&2
      return 1
    fi
    echo "apt-get update failed (another apt holding the lock?); trying again in 5 s" >&2
    sleep 5
    waited=$((waited + 5))
  done
}
wait_for_update
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=$lock_wait install -y -qq --no-install-recommends "${missing[@]}"
