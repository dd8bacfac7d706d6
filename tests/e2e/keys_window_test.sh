#!/usr/bin/env bash
# The real window under Xvfb played with the keyboard only (xdotool): a first start goes into
# level 1; Tab aims at the flag and Enter fires; on the win popup the first key shows the focus
# on "next" and Enter takes it, so level 2 loads.
exe=$1
source "$(dirname "$0")/xvfb_session.sh"
trap finish EXIT

start_game "$WORK/game.log" "$exe" --data-dir "$WORK/data" --seconds 60
sleep 2  # the level's start and the fade from the start-up routing
xdotool key --window "$window" Tab
sleep 0.3
xdotool key --window "$window" Return
sleep 5  # flight, the win pose, and the win popup about 2 s after the win
xdotool key --window "$window" Down
sleep 0.3
xdotool key --window "$window" Return
sleep 2
kill -TERM "$APP_PID"
wait "$APP_PID" || { echo "the game did not end cleanly"; cat "$WORK/game.log"; exit 1; }
APP_PID=

expect_log "$WORK/game.log" "Load Level 02" "level 2 did not load after the keys won level 1"
echo "level 1 won and level 2 opened with the keys alone"
