#!/usr/bin/env bash
# A first start in the real window under Xvfb goes straight into level 1; a shot at the flag made
# with xdotool wins it, the win popup commits the progress, and the store then holds level 2.
exe=$1
source "$(dirname "$0")/xvfb_session.sh"
trap finish EXIT

start_game "$WORK/game.log" "$exe" --data-dir "$WORK/data" --seconds 60
sleep 2  # the level's start and the fade from the start-up routing
# Level 1's flag stands at world (0.9, 0.3): window (270 + 0.9 * 96, 480 - 0.3 * 96) at 540x960.
drag "$window" 340,460 350,455 356,451
sleep 5  # flight, the win pose, and the win popup about 2 s after the win
kill -TERM "$APP_PID"
wait "$APP_PID" || { echo "the game did not end cleanly"; cat "$WORK/game.log"; exit 1; }
APP_PID=

last=$(sqlite3 "$WORK/data/prefs.sqlite" "SELECT value FROM prefs WHERE key = 'LastLevelKey'")
[ "$last" = "2" ] || { echo "LastLevelKey is '$last', expected 2"; grep -v '\[info\]' "$WORK/game.log" | tail -20; exit 1; }
echo "level 1 won in the window; LastLevelKey = 2"
