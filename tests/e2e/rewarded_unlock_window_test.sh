#!/usr/bin/env bash
# A new player in the real window under Xvfb opens the level list from level 1 and taps the
# locked level 7: the rewarded video counts down from 5, earns its reward, and level 7 opens and
# is stored as unlocked by video. A second new player closes the video early (--ads close-early):
# nothing opens and nothing is stored.
exe=$1
source "$(dirname "$0")/xvfb_session.sh"
trap finish EXIT

# Runs one new player up to the tap on level 7 and waits out the video; $1: the --ads script.
play() {
  local data=$WORK/$1
  start_new_player "$exe" "$1"
  sleep 2.5                      # level 1 starts; the mediation video loads meanwhile
  xdotool mousemove --window "$window" 60 60 click 1   # the bar's level-list button
  sleep 1.5                      # the fade into the list
  xdotool mousemove --window "$window" 100 360 click 1 # the cell of level 7, locked
  sleep 8                        # five seconds of countdown, the reward moment, the fade
  stop_player "$data"
}
unlocked() {
  sqlite3 "$WORK/$1/prefs.sqlite" "SELECT count(*) FROM prefs WHERE key = 'ListLevelUnlockByAdsKey'"
}

play ready
expect_log "$WORK/ready.log" 'Show Rewarded Ad' "no video was asked for"
expect_log "$WORK/ready.log" 'Rewarded ad received reward' "the video earned no reward"
expect_log "$WORK/ready.log" 'Load Level 07' "level 7 did not open"
[ "$(unlocked ready)" = "1" ] || { echo "level 7 is not stored as unlocked by video"; exit 1; }

play close-early
grep -q 'Show Rewarded Ad' "$WORK/close-early.log" || { echo "no video was asked for"; exit 1; }
if grep -q 'Load Level 07' "$WORK/close-early.log"; then echo "a video closed early opened level 7"; exit 1; fi
[ "$(unlocked close-early)" = "0" ] || { echo "a video closed early stored an unlock"; exit 1; }
echo "level 7 opened after the countdown; closed early, nothing opened"
