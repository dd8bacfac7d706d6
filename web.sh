#!/usr/bin/env bash
# Builds the game for the browser and serves it.
#   ./web.sh                # installs what is missing, builds, serves on http://127.0.0.1:8080/
#   ./web.sh --lan          # serves on this machine's LAN address, for a phone on the same network
#   ./web.sh --port N       # another port (0: any free one)
#   ./web.sh --build-only   # builds and prints the download size, serves nothing (./test.sh)
# JOBS=N sets the build jobs (default: one a core).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
serve=(); build_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --lan) serve+=(--lan) ;;
    --port) serve+=(--port "$2"); shift ;;
    --build-only) build_only=1 ;;
    *) echo "usage: ./web.sh [--lan] [--port N] [--build-only]" >&2; exit 2 ;;
  esac
  shift
done

./scripts/install-deps.sh deps/web-packages.txt
# emcc runs its JavaScript tools with whichever node comes first; Debian's modules are here.
export NODE_PATH=/usr/share/nodejs
prefix="$(scripts/web-deps.sh)"
# With ccache, relative to the clone, so another clone of the same sources hits the same entries.
launcher=()
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRAPPLE_WEB_PREFIX="$prefix" "${launcher[@]}" >/dev/null
cmake --build build/web -j"${JOBS:-$(nproc)}"

# Everything the page downloads, as the server sends it: gzipped where it keeps a gzipped copy.
site=build/web/site
total=0
for file in index.html manifest.webmanifest grapple.js grapple.wasm grapple.data remote_config.json icon-192.png; do
  [ -f "$site/$file.gz" ] && sent="$site/$file.gz" || sent="$site/$file"
  total=$((total + $(stat -c %s "$sent")))
done
echo "web: the page downloads $total bytes ($((total / 1024)) KiB) gzipped"
budget=$((8 * 1024 * 1024))
[ "$total" -le "$budget" ] || echo "web: that is over the budget of $budget bytes" >&2
[ "$build_only" -eq 1 ] && exit 0
exec python3 tools/web/serve.py "$site" "${serve[@]}"
