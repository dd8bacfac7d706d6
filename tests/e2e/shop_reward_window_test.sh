#!/usr/bin/env bash
# A new player in the real window under Xvfb opens the shop from the bar of level 1 and taps the
# hat Hat5: the rewarded video counts down, earns its reward, and Hat5 is stored as owned and
# worn, by name. A second new player closes the video early (--ads close-early): only the free hat
# is owned and it is still worn.
exe=$1
source "$(dirname "$0")/xvfb_session.sh"
trap finish EXIT

# Runs one new player up to the tap on Hat5 and waits out the video; $1: the --ads script.
play() {
  local data=$WORK/$1
  start_new_player "$exe" "$1"
  sleep 2.5                      # level 1 starts; the mediation video loads meanwhile
  xdotool mousemove --window "$window" 480 60 click 1   # the bar's shop button
  sleep 1                        # the shop fades in
  xdotool mousemove --window "$window" 212 585 click 1  # Hat5: second row, second column
  sleep 8                        # five seconds of countdown and the reward moment
  stop_player "$data"
}
stored() {
  sqlite3 "$WORK/$1/prefs.sqlite" "SELECT value FROM prefs WHERE key = '$2'"
}

play ready
expect_log "$WORK/ready.log" 'Show Rewarded Ad' "no video was asked for"
expect_log "$WORK/ready.log" 'Rewarded ad received reward' "the video earned no reward"
[ "$(stored ready ListHatActivesKey)" = "AwYE|NormalHat5" ] || { echo "owned hats: $(stored ready ListHatActivesKey)"; exit 1; }
[ "$(stored ready CurrentHatDataKey)" = "Hat5" ] || { echo "worn hat: $(stored ready CurrentHatDataKey)"; exit 1; }

play close-early
grep -q 'Show Rewarded Ad' "$WORK/close-early.log" || { echo "no video was asked for"; exit 1; }
[ "$(stored close-early ListHatActivesKey)" = "AwY=|Normal" ] || { echo "closed early, owned: $(stored close-early ListHatActivesKey)"; exit 1; }
[ -z "$(stored close-early CurrentHatDataKey)" ] || { echo "closed early, a hat was worn"; exit 1; }
echo "Hat5 won after the countdown and stored; closed early, nothing changed"
