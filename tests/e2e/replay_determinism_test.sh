#!/usr/bin/env bash
# A replay run headless twice with the same seed must leave identical state dumps, and a run
# recorded from a replay must replay to the same dump again.
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/input.jsonl" <<'LINES'
{"t": 0.2, "type": "down", "x": 270, "y": 300}
{"t": 0.3, "type": "move", "wx": 1.0, "wy": 1.5}
{"t": 0.5, "type": "move", "x": 400, "y": 250}
{"t": 0.7, "type": "up", "x": 400, "y": 250}
LINES
run() {  # replay-file dump-file [record-file]
  local extra=()
  [ $# -ge 3 ] && extra=(--record "$3")
  rm -rf "$work/data"
  "$exe" --headless --data-dir "$work/data" --seed 7 --replay "$1" --frames 90 --dump-state "$2" "${extra[@]}" \
    >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
}
run "$work/input.jsonl" "$work/a.json" "$work/recorded.jsonl"
run "$work/input.jsonl" "$work/b.json"
cmp "$work/a.json" "$work/b.json" || { diff "$work/a.json" "$work/b.json" | head -20; exit 1; }
run "$work/recorded.jsonl" "$work/c.json"
cmp "$work/a.json" "$work/c.json" || { echo "replaying the recording differs"; diff "$work/a.json" "$work/c.json" | head -20; exit 1; }
[ "$(grep -c '"type":"down"' "$work/recorded.jsonl")" -eq 1 ] || { echo "the press was not recorded once"; exit 1; }
echo "identical dumps"
