#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target grapple -j"$(nproc)"
exec ./build/release/src/app/grapple "$@"
