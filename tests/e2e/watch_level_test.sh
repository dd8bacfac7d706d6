#!/usr/bin/env bash
# `--level 1 --watch` over a copy of the assets: the first check passes; an edit that moves the
# goal out of reach reloads and its check fails; a broken edit logs its error; the next good edit
# reloads and passes again; an edit of a prefab the level uses reloads it too.
set -euo pipefail
exe=$1
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cp -r "$(dirname "$0")/../../assets" "$work/assets"
level="$work/assets/Levels/Level1.json"
cp "$level" "$work/good.json"
log="$work/watch.log"
GRAPPLE_ASSETS_DIR="$work/assets" "$exe" --headless --data-dir "$work/data" --level 1 --watch --seconds 86400 \
  >"$log" 2>&1 &
pid=$!

# Waits until the log holds `count` lines matching `pattern`.
wait_for() {  # pattern count what
  for _ in $(seq 1 150); do
    [ "$(grep -c -- "$1" "$log" || true)" -ge "$2" ] && return 0
    kill -0 "$pid" 2>/dev/null || { echo "the watch ended before $3"; cat "$log"; exit 1; }
    sleep 0.1
  done
  echo "no $3 within 15 s"; cat "$log"; exit 1
}
# Replaces the file in one step, as editors save, so no half-written file is read.
put() {  # source destination
  cp "$1" "$2.part" && mv "$2.part" "$2"
}

wait_for 'watch: check: Level1: ok' 1 "first check"

sed 's/"localPosition": \[0.9, 0.3\]/"localPosition": [0.9, 4.5]/' "$work/good.json" >"$work/far.json"
put "$work/far.json" "$level"
wait_for 'watch: Levels/Level1 reloaded' 1 "reload after the first edit"
wait_for 'watch: check: Level1: FAILED' 1 "failing check of the goal out of reach"

echo '{"name": "Level1", "children": [' >"$work/broken.json"
put "$work/broken.json" "$level"
wait_for 'watch: Levels/Level1 cannot be loaded: content: Levels/Level1.json: parse error' 1 "error of the broken edit"

put "$work/good.json" "$level"
wait_for 'watch: Levels/Level1 reloaded' 2 "reload after the good edit"
wait_for 'watch: check: Level1: ok' 2 "passing check after the good edit"

prefab="$work/assets/Prefabs/LinkWin.json"
{ cat "$prefab"; echo; } >"$work/prefab.json"
put "$work/prefab.json" "$prefab"
wait_for 'watch: Levels/Level1 reloaded' 3 "reload after a prefab edit"
wait_for 'watch: check: Level1: ok' 3 "check after the prefab edit"
echo "the watch reloaded and checked level 1 after each edit"
