#!/usr/bin/env bash
# Out-of-range limits and outputs that cannot be written must end the program with a non-zero
# status and a line saying why; none may start a run that never ends.
set -uo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
failed=0
# option value | text expected in the output
cases=(
  "--seconds|-5|--seconds: must be"
  "--seconds|nan|--seconds: must be"
  "--seconds|inf|--seconds: must be"
  "--seconds|1e308|--seconds: must be"
  "--frames|-5|--frames: must be"
  "--frames|9223372036854775808|--frames: must be"
  "--screenshot|$work/missing/shot.png|cannot write the screenshot"
  "--screenshot|$work/folder|cannot write the screenshot"
  "--screenshot|/proc/shot.png|cannot write the screenshot"
  "--dump-state|$work/missing/state.json|cannot write the state dump"
  "--dump-state|$work/folder|cannot write the state dump"
  "--dump-state|/proc/state.json|cannot write the state dump"
  "--record|$work/missing/input.jsonl|cannot write the recording"
  "--record|$work/folder|cannot write the recording"
  "--record|/proc/input.jsonl|cannot write the recording"
  "--replay|$work/missing.jsonl|replay: cannot read"
  "--replay|$work/folder|replay: cannot read"
)
for c in "${cases[@]}"; do
  IFS='|' read -r option value expected <<<"$c"
  limit=(--frames 3)
  [ "$option" = --frames ] || [ "$option" = --seconds ] && limit=()
  timeout 20 "$exe" --headless --data-dir "$work/data" "${limit[@]}" "$option" "$value" >"$work/out" 2>&1
  status=$?
  if [ "$status" -eq 0 ] || [ "$status" -eq 124 ] || ! grep -qF -- "$expected" "$work/out"; then
    echo "FAIL: $option $value: status $status, expected \"$expected\" in:"
    tail -3 "$work/out"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "${#cases[@]} bad options refused"
exit "$failed"
