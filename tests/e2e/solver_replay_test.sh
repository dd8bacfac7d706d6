#!/usr/bin/env bash
# The solver's win for level 9 (two shots, the second timed past a trap), written as a replay
# file, must win the level in the real program started straight in it, and a replay of only its
# first shot must not.
set -euo pipefail
exe=$1
level=9
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$exe" --solve-level "$level" --solutions "$work/solutions" >"$work/solve.log" 2>&1 || { cat "$work/solve.log"; exit 1; }
replay="$work/solutions/Level$level.jsonl"
[ -s "$replay" ] || { echo "no replay written"; cat "$work/solve.log"; exit 1; }

# The Level component's "isWin" in a --dump-state file: the field at the component's own indent.
level_won() {
  awk '/"component": "Level",$/ { indent = index($0, "\""); getline; if ($0 !~ /"ref"/) inside = 1 }
       inside && index($0, "\"isWin\"") == indent { print ($0 ~ /true/) ? "won" : "not won"; exit }' "$1"
}
play() {  # replay-file dump-file
  rm -rf "$work/data"
  "$exe" --headless --data-dir "$work/data" --level "$level" --replay "$1" --seconds 8 --dump-state "$2" \
    >"$work/play.log" 2>&1 || { cat "$work/play.log"; exit 1; }
}
play "$replay" "$work/full.json"
[ "$(level_won "$work/full.json")" = won ] || { echo "the solver's replay does not win"; cat "$replay"; exit 1; }
head -n 2 "$replay" >"$work/first.jsonl"
play "$work/first.jsonl" "$work/first.json"
[ "$(level_won "$work/first.json")" = "not won" ] || { echo "the first shot alone wins: the check sees nothing"; exit 1; }
echo "level $level: the solver's replay wins in the program ($(grep -c '"up"' "$replay") shots)"
