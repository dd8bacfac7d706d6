#!/usr/bin/env bash
# Installs what is missing, builds everything (plain and sanitizer builds) and runs every test.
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
if ((long)); then scripts/long-tests.sh; fi
