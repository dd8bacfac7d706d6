#!/usr/bin/env bash
# Installs what is missing, builds everything (plain and sanitizer builds, and the web build) and
# runs every test, the web build's in headless chromium last.
# With --long, then also the long tests (scripts/long-tests.sh).
set -euo pipefail
long=0
if [[ "${1:-}" == --long ]]; then long=1; fi
cd "$(dirname "${BASH_SOURCE[0]}")"
./scripts/install-deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
echo "== layers"
python3 scripts/check-layers.py
jobs="$(nproc)"
for preset in release asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j"$jobs"
done
echo "== web build"
./web.sh --build-only
echo "== web tests (headless chromium)"
# Node 20 keeps its WebSocket client behind a flag; the test brings its own for older ones.
node_flags=()
node --experimental-websocket -e 0 2>/dev/null && node_flags=(--experimental-websocket)
node "${node_flags[@]}" tests/web/browser_test.mjs build/web/site build/web/screenshots build/release/src/app/grapple
if ((long)); then scripts/long-tests.sh; fi
