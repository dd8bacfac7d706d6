# Sourced by the end-to-end tests: starts a private Xvfb display and cleans up on exit.
# Sets DISPLAY and WORK (a temporary folder); call `finish` from the EXIT trap.
set -euo pipefail
WORK=$(mktemp -d)
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { DISPLAY_NUMBER=$n; break; }
done
Xvfb ":$DISPLAY_NUMBER" -screen 0 1080x1920x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUMBER"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

finish() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}

# Drags the primary pointer through window-relative points: "x,y x,y ...", pressing at the first.
drag() {
  local window=$1; shift
  local first=$1; shift
  xdotool mousemove --window "$window" "${first%,*}" "${first#*,}" mousedown 1
  sleep 0.1
  for point in "$@"; do
    xdotool mousemove --window "$window" "${point%,*}" "${point#*,}"
    sleep 0.05
  done
  xdotool mouseup 1
}

# Starts a program and waits for its window: sets APP_PID and window. $1: the log file; the rest:
# the program and its arguments.
start_game() {
  local log=$1; shift
  "$@" >"$log" 2>&1 &
  APP_PID=$!
  window=$(timeout 20 xdotool search --sync --name '^Grapple$' | head -n 1)
  [ -n "$window" ] || { echo "no Grapple window appeared"; cat "$log"; exit 1; }
}

# Starts a new player with `--ads $2` in data folder $WORK/$2 and waits for its window: sets
# APP_PID and window. $1: the program.
start_new_player() {
  local data=$WORK/$2
  start_game "$data.log" "$1" --data-dir "$data" --ads "$2" --seconds 40
}

# Ends the player started by start_new_player and checks it quit cleanly; $1: its data folder.
stop_player() {
  kill -TERM "$APP_PID"
  wait "$APP_PID" || { echo "the game did not end cleanly"; cat "$1.log"; exit 1; }
  APP_PID=
}

# Fails with $3 and the log's tail unless log $1 holds pattern $2.
expect_log() {
  grep -q "$2" "$1" || { echo "$3"; tail -20 "$1"; exit 1; }
}
