#!/usr/bin/env bash
# The screens in the real window under Xvfb at every window shape: phones of 9:16, 9:19.5 and
# 9:21, a 3:4 tablet and a 1366x768 laptop's desktop, whose game area is letterboxed to 9:16.
# Each screen is driven by replays on fixed steps with one seed, so its picture repeats exactly;
# it must be the game's letterboxed area (never stretched) and match the reviewed picture in
# tests/e2e/screens/ (a quarter of the size, compared with a tolerance for rasteriser noise).
#
#   screen_shapes_test.sh GRAPPLE            compare; differences go to ./screen-shapes-diff/
#   screen_shapes_test.sh GRAPPLE --update   draw the reviewed pictures again (look at each)
set -euo pipefail
exe=$1
update=${2:-}
refs=$(cd "$(dirname "$0")" && pwd)/screens
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

shapes="9x16:540x960 9x19_5:540x1170 9x21:540x1260 3x4:720x960 desktop:1366x768"
screens="home levels bar win lose rating shop"
# Both pictures are blurred by a pixel, which takes out edges and glyphs that move by a pixel
# when drawn at another size (a 2x frame halved differs from a 1x one in up to 0.2 % of pixels).
# Then a pixel differs when a channel is off by more than 8 %, and a picture passes with at most
# 0.4 % of its pixels differing: a missing 120-unit button is 0.6 % of a 9:16 phone's.
fuzz=8%
max_differing=0.004

# The game's part of a window W x H: the largest centred rectangle from 9:16 to 9:21.
game_area() {
  python3 -c "
w, h = $1, $2
if w / h > 9 / 16: w = round(h * 9 / 16)
elif w / h < 9 / 21: h = round(w * 21 / 9)
print(w, h)"
}

# The solver's win of level $1, from a headless search on the 9:16 reference screen.
SDL_VIDEODRIVER=dummy "$exe" --solve-level 1 --solutions "$work/solutions" >"$work/solve.log" 2>&1 &&
  SDL_VIDEODRIVER=dummy "$exe" --solve-level 6 --solutions "$work/solutions" >>"$work/solve.log" 2>&1 ||
  { cat "$work/solve.log"; exit 1; }

# A win replay for a game area of this shape: levels shrink about the origin on screens taller
# than 1:2, so the aim points shrink with them. $1: level, $2 $3: the game area.
win_replay() {
  python3 - "$work/solutions/Level$1.jsonl" "$2" "$3" <<'PY'
import json, sys
scale = min(1.0, 2 * int(sys.argv[2]) / int(sys.argv[3]))
for line in open(sys.argv[1]):
    event = json.loads(line)
    event["wx"] *= scale
    event["wy"] *= scale
    print(json.dumps(event))
PY
}

# Draws screen $2 in a window W x H ($3 $4) into $5; $1: its own folder.
draw() {
  local dir=$1 screen=$2 w=$3 h=$4 out=$5 seconds args=()
  read -r gw gh < <(game_area "$w" "$h")
  mkdir -p "$dir/data"
  # A returning player: the first start would go straight into level 1.
  sqlite3 "$dir/data/prefs.sqlite" \
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL); INSERT INTO prefs VALUES('FirstOpenKey', 0);"
  local replay=$dir/replay.jsonl
  case $screen in
    home) seconds=2 ;;
    levels) seconds=2.5; echo '{"t": 0.5, "type": "click", "path": "Game/Canvas/Home/BtnLevels"}' >"$replay" ;;
    bar) seconds=2; args=(--level 4) ;;  # the first level with every bar button
    win) seconds=6; args=(--level 1); win_replay 1 "$gw" "$gh" >"$replay" ;;
    lose) seconds=5; args=(--level 1)   # straight up from the character, into the sky
      printf '%s\n' '{"t": 0.5, "type": "down", "wx": -1.4, "wy": 1}' '{"t": 0.6, "type": "up", "wx": -1.4, "wy": 1}' >"$replay" ;;
    rating) seconds=7; args=(--level 6); win_replay 6 "$gw" "$gh" >"$replay" ;;  # a win of level 6 asks
    shop) seconds=2.5; echo '{"t": 0.5, "type": "click", "path": "Game/Canvas/Home/BtnShop"}' >"$replay" ;;
  esac
  [ -f "$replay" ] && args+=(--replay "$replay")
  "$exe" --fixed-steps --seed 1 --data-dir "$dir/data" --width "$w" --height "$h" --seconds "$seconds" \
    --screenshot "$out" "${args[@]}" >"$dir/game.log" 2>&1 || { echo "$screen at ${w}x$h: the game failed"; tail -20 "$dir/game.log"; return 1; }
  [ "$(identify -format '%w %h' "$out")" = "$gw $gh" ] ||
    { echo "$screen at ${w}x$h: the picture is $(identify -format '%wx%h' "$out"), the game's area is ${gw}x$gh"; return 1; }
}

# Every screen of one shape ($1 name, $2 window size) on a display of its own, the window's size.
run_shape() {
  local name=$1 w=${2%x*} h=${2#*x} failed=0
  local dir=$work/$name
  mkdir -p "$dir"
  Xvfb -displayfd 3 -screen 0 "${w}x${h}x24" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  local xvfb=$!
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(cat "$dir/display")"
  for screen in $screens; do
    local shot=$dir/$screen.png small=$dir/$screen-small.png ref=$refs/$screen-$name.png
    draw "$dir/$screen" "$screen" "$w" "$h" "$shot" || { failed=1; continue; }
    convert "$shot" -resize 25% -strip "$small"
    if [ "$update" = --update ]; then
      cp "$small" "$ref"
      continue
    fi
    [ -f "$ref" ] || { echo "$screen at $name: no reviewed picture $ref"; failed=1; continue; }
    local size total differing
    size=$(identify -format '%wx%h' "$ref")
    [ "$(identify -format '%wx%h' "$small")" = "$size" ] || { echo "$screen at $name: $size expected"; failed=1; continue; }
    total=$(( ${size%x*} * ${size#*x} ))
    convert "$small" -blur 0x1 "$dir/$screen-a.png"
    convert "$ref" -blur 0x1 "$dir/$screen-b.png"
    differing=$(compare -metric AE -fuzz "$fuzz" "$dir/$screen-a.png" "$dir/$screen-b.png" "$dir/$screen-diff.png" 2>&1 >/dev/null || true)
    if python3 -c "import sys; sys.exit(0 if float('$differing') <= $max_differing * $total else 1)"; then
      echo "$screen at $name: $differing of $total pixels differ"
    else
      echo "$screen at $name: $differing of $total pixels differ from $ref"
      mkdir -p screen-shapes-diff
      cp "$small" "screen-shapes-diff/$screen-$name.png"
      cp "$dir/$screen-diff.png" "screen-shapes-diff/$screen-$name-diff.png"
      failed=1
    fi
  done
  kill "$xvfb"
  return $failed
}

mkdir -p "$refs"
pids=()
for shape in $shapes; do
  run_shape "${shape%%:*}" "${shape#*:}" >"$work/${shape%%:*}.out" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for shape in $shapes; do cat "$work/${shape%%:*}.out"; done
[ "$update" = --update ] && echo "pictures written to $refs: look at every one before committing them"
exit $status
