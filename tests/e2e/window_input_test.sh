#!/usr/bin/env bash
# The window build under Xvfb: a press, a drag and a release made with xdotool must reach the
# game as pointer events, which --record writes down.
exe=$1
source "$(dirname "$0")/xvfb_session.sh"
trap finish EXIT

start_game "$WORK/game.log" "$exe" --data-dir "$WORK/data" --record "$WORK/record.jsonl" --seconds 60
sleep 0.5
drag "$window" 100,200 130,240 160,280 200,300
sleep 0.5
kill -TERM "$APP_PID"
wait "$APP_PID" || { echo "the game did not end cleanly on SIGTERM"; cat "$WORK/game.log"; exit 1; }
APP_PID=

record="$WORK/record.jsonl"
fail() { echo "$1"; echo "--- recording:"; cat "$record"; exit 1; }
grep -q '"type":"down","x":100.0,"y":200.0' "$record" || fail "the press at (100, 200) is missing"
grep -q '"type":"move","x":160.0,"y":280.0' "$record" || fail "the drag through (160, 280) is missing"
grep -q '"type":"up","x":200.0,"y":300.0' "$record" || fail "the release at (200, 300) is missing"
down=$(grep -n '"type":"down"' "$record" | head -n 1 | cut -d: -f1)
up=$(grep -n '"type":"up"' "$record" | tail -n 1 | cut -d: -f1)
[ "$down" -lt "$up" ] || fail "the release is recorded before the press"
echo "press, drag and release recorded in order"
