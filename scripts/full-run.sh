#!/usr/bin/env bash
# Plays the whole game from a fresh data folder: each level in turn by replaying its solver win,
# checking after each that the stored progress moved on, then starts the game once more and
# checks it opens on the level list, as it does once the last level is passed.
# The levels that open with the new-item offer (3, then every fifth) are covered by it until its
# "No, thanks" grows, 3.5 s in: their win is searched again with no shot before then, and the run
# taps "No, thanks" first, at the default 540x960 window.
# Usage: scripts/full-run.sh GRAPPLE SOLUTIONS_DIR [LEVELS]
set -euo pipefail
grapple="$1" solutions="$2" levels="${3:-100}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

stored() {  # the stored value of a progress key
  python3 - "$data/prefs.sqlite" "$1" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("select value from prefs where key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else "")
PY
}

offer_replay() {  # level $1's win after the offer, with the tap that closes it
  "$grapple" --solve-level "$1" --start-after 3.8 --solutions "$data/offer" >"$data/solve.log" 2>&1 ||
    { echo "Level$1: no win after the offer"; cat "$data/solve.log"; exit 1; }
  { echo '{"t": 3.7, "type": "down", "x": 270, "y": 721}'
    echo '{"t": 3.72, "type": "up", "x": 270, "y": 721}'
    cat "$data/offer/Level$1.jsonl"; } >"$data/offer/Level$1.run.jsonl"
  echo "$data/offer/Level$1.run.jsonl"
}

for ((n = 1; n <= levels; n++)); do
  if ((n == 3 || (n > 3 && (n - 3) % 5 == 0))); then
    replay="$(offer_replay "$n")"
  else
    replay="$solutions/Level$n.jsonl"
  fi
  [[ -f "$replay" ]] || { echo "Level$n: no solver win at $replay"; exit 1; }
  "$grapple" --headless --data-dir "$data" --level "$n" --replay "$replay" --seconds 30 >"$data/run.log" 2>&1 ||
    { echo "Level$n: the game exited with an error"; tail -5 "$data/run.log"; exit 1; }
  last="$(stored LastLevelKey)"
  expected=$((n < levels ? n + 1 : n))
  [[ "$last" == "$expected" ]] || { echo "Level$n: replay did not win (LastLevelKey $last, expected $expected)"; exit 1; }
done
[[ "$(stored PassTotalLevelKey)" == 1 || "$levels" -lt 100 ]] || { echo "the last level is not stored as passed"; exit 1; }

# The next start opens on the level list once every level is passed, else on home.
"$grapple" --headless --data-dir "$data" --seconds 1 --dump-state "$data/state.json" >"$data/run.log" 2>&1
python3 - "$data/state.json" "$levels" <<'PY'
import json, sys
def active(node, path=""):
    path += "/" + node.get("name", "")
    if node.get("activeInHierarchy"):
        yield path
    for child in node.get("children", []):
        yield from active(child, path)
state = json.load(open(sys.argv[1]))
shown = {p for root in state["objects"] for p in active(root)}
expected = "/Game/Canvas/LevelSelect" if sys.argv[2] == "100" else "/Game/Canvas/Home"
if "/Game/Canvas/Home" in shown and expected != "/Game/Canvas/Home":
    sys.exit(f"the next start opened on home, expected {expected}")
if expected not in shown:
    sys.exit(f"the next start did not open {expected}")
PY
echo "$levels levels won in turn from a fresh data folder; the next start opens the level list"
