#!/usr/bin/env bash
# A new player's first session on a 1366x768 laptop, under Xvfb with a window manager (openbox):
# the window opens with its title bar and borders on the screen; F11 fills the screen with the
# game in the middle and bars at the sides, and F11 again brings the window back; a window
# resized to a landscape shape keeps the game's shape between bars; Esc on home asks, and QUIT
# ends the program cleanly. Each picture is the whole screen, as the player sees it.
set -euo pipefail
exe=$1
work=$(mktemp -d)
app= wm= xvfb=
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; [ -n "$wm" ] && kill "$wm" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
openbox >"$work/wm.log" 2>&1 &
wm=$!
# Openbox names itself on the root window before it manages windows; its client list comes once
# it has taken over the ones already there, and a window opened before that may stay unmanaged.
for _ in $(seq 200); do xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 'WINDOW' && break; sleep 0.05; done

mkdir -p "$work/data"  # a returning player, who starts on home
sqlite3 "$work/data/prefs.sqlite" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL); INSERT INTO prefs VALUES('FirstOpenKey', 0);"
"$exe" --data-dir "$work/data" --seconds 60 >"$work/game.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --name '^Grapple$' | head -n 1)
[ -n "$window" ] || { echo "no Grapple window appeared"; cat "$work/game.log"; exit 1; }
sleep 1.5

fail() { echo "$1"; [ -f "$work/screen.png" ] && cp "$work/screen.png" laptop-window-failed.png; exit 1; }
# The game's window: its client area's left, top, width and height on the screen.
client() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                                /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
# Waits up to 10 s for the client area to satisfy the test "$@" on $x $y $w $h, then lets a frame
# be drawn.
settle() {
  for _ in $(seq 100); do
    read -r x y w h < <(client)
    "$@" && break
    sleep 0.1
  done
  sleep 0.5
}
shoot() { import -window root "$work/screen.png"; }
pixel() { convert "$work/screen.png" -format "%[hex:p{$1,$2}]" info:; }
bar=687B8C
# The game shown in the client area at $1 $2 ($3 x $4) keeps its shape between bars: the
# columns just outside its letterboxed area are bar, the ones just inside are not.
expect_letterboxed() {
  local x=$1 y=$2 w=$3 h=$4 gw
  gw=$(( (h * 9 + 8) / 16 ))
  [ "$w" -gt "$gw" ] || fail "a ${w}x$h client needs no bars"
  local left=$(( x + (w - gw) / 2 )) middle=$(( y + h / 2 ))
  shoot
  [ "$(pixel $(( left - 2 )) $middle)" = $bar ] || fail "no bar left of the game at ${w}x$h"
  [ "$(pixel $(( left + gw + 2 )) $middle)" = $bar ] || fail "no bar right of the game at ${w}x$h"
  [ "$(pixel $(( left + 2 )) $middle)" != $bar ] || fail "the game does not start at x $left at ${w}x$h"
  [ "$(pixel $(( left + gw - 3 )) $middle)" != $bar ] || fail "the game does not reach x $(( left + gw )) at ${w}x$h"
}

# The window shrinks to fit once the window manager has framed it: give a loaded machine time.
fits() { [ "$y" -gt 0 ] && [ $(( y + h )) -le 768 ]; }
settle fits
[ "$y" -gt 0 ] || fail "the title bar is off the screen (client at y $y)"
[ $(( y + h )) -le 768 ] || fail "the window's bottom is cut off: client ${w}x$h at y $y on a 768-pixel screen"
python3 -c "import sys; sys.exit(0 if 9 / 21 - 0.01 <= $w / $h <= 9 / 16 + 0.01 else 1)" ||
  fail "the first window is ${w}x$h, not of the game's shape"
echo "windowed: ${w}x$h at $x,$y, title bar and borders on the screen"

fullscreen() { [ "$x $y $w $h" = "0 0 1366 768" ]; }
windowed() { [ "$w" -lt 1366 ]; }
resized() { [ "$w $h" = "1000 600" ]; }
xdotool windowfocus --sync "$window" key F11
settle fullscreen
[ "$x $y $w $h" = "0 0 1366 768" ] || fail "fullscreen is ${w}x$h at $x,$y"
expect_letterboxed "$x" "$y" "$w" "$h"
echo "fullscreen: 1366x768, the game 432 wide in the middle between bars"

xdotool key --window "$window" F11
settle windowed
[ $(( y + h )) -le 768 ] && [ "$w" -lt 1366 ] || fail "F11 again left a ${w}x$h window at $x,$y"
xdotool windowsize "$window" 1000 600
settle resized
[ "$w $h" = "1000 600" ] || fail "the window did not take the size 1000x600 ($w x $h)"
expect_letterboxed "$x" "$y" "$w" "$h"
echo "resized to 1000x600: the game keeps its shape between bars"

xdotool windowfocus --sync "$window" key Escape
sleep 1
# QUIT sits 190 units right of the middle and 170 below it, on a game area 1920 units tall.
gw=$(( (h * 9 + 8) / 16 ))
qx=$(( (w - gw) / 2 + gw / 2 + 190 * h / 1920 )) qy=$(( h / 2 + 170 * h / 1920 ))
# The question pops in with a short tween; on a loaded machine it may not take the first click.
for _ in $(seq 5); do
  xdotool mousemove --window "$window" "$qx" "$qy" click 1
  for _ in $(seq 20); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null || break
done
kill -0 "$app" 2>/dev/null && { shoot; fail "QUIT did not end the game"; }
wait "$app" || { status=$?; app=; tail -20 "$work/game.log"; fail "the game ended with status $status"; }
app=
echo "Esc on home asked, QUIT ended the game with status 0"
