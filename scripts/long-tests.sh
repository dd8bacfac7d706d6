#!/usr/bin/env bash
# The long test mode (`./test.sh --long`, after the normal run): the solver proves every level
# and its wins are played in turn from a fresh data folder to the last level, the soaks (1000
# random level attempts on the sanitizer build, an hour of game time of random taps over the
# whole game), then every fuzz target runs for a minute.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
grapple=build/release/src/app/grapple
solutions="$(mktemp -d)"
trap 'rm -rf "$solutions"' EXIT

echo "== solver: every level"
"$grapple" --solve-levels -j"$(nproc)" --solutions "$solutions"
echo "== full run: the solver's wins from a fresh data folder"
scripts/full-run.sh "$grapple" "$solutions"
echo "== soak: level attempts, then the whole game"
bench/soak.sh levels 1000
bench/soak.sh game 3600
echo "== fuzzing"
fuzz/run.sh 60
