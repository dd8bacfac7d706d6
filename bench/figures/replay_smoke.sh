#!/usr/bin/env bash
# replay_smoke.sh GAME SHIM REPLAY: records one headless frame of level 5 while aiming through the
# render shim (a headless run draws its frames only when a screenshot is asked for) and checks that
# the plain replay of its calls gives the same frame byte for byte. A frame in which nothing
# visible changed is not drawn, so the 50th drawn frame comes a little after frame 50.
set -euo pipefail
game=$1 shim=$2 replay=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
GRAPPLE_RENDER_LOG="$work/frame.log" GRAPPLE_RENDER_FRAME=50 LD_PRELOAD="$shim" \
  "$game" --headless --data-dir "$work/data" --level 5 --replay "$(dirname "$0")/aim.jsonl" --frames 100 --screenshot "$work/frame.png" \
  >"$work/game.log" 2>&1 || { cat "$work/game.log"; exit 1; }
grep -q 'render_shim: recorded frame 50' "$work/game.log" || { echo "the shim recorded no frame"; cat "$work/game.log"; exit 1; }
"$replay" "$work/frame.log" --check
