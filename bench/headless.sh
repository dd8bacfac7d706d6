#!/usr/bin/env bash
# Prints the headless figures: simulation speed against real time on levels 1-10 (each playing
# the solver's win, then idling on), the level checker's wall time with -j 2 over every shipped
# level and extrapolated to 100 levels, and the solver's time per level. Wall times are medians
# of interleaved runs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target grapple -j"${JOBS:-6}" >/dev/null
exe=build/release/src/app/grapple
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=${RUNS:-5}
seconds=${SECONDS_OF_PLAY:-60}

wall() {  # command...: seconds of wall time, start-up included
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "== headless simulation, ${seconds} s of game time per level after its first frame (median of $runs)"
"$exe" --solve-levels --solutions "$work/solutions" -j "$(nproc)" >/dev/null 2>&1 || true
speeds=()
for level in $(seq 1 10); do
  replay=(); [ -f "$work/solutions/Level$level.jsonl" ] && replay=(--replay "$work/solutions/Level$level.jsonl")
  level_speeds=()
  for _ in $(seq "$runs"); do
    rm -rf "$work/d"
    # The program's own figure: game time over wall time from the end of the first frame.
    level_speeds+=("$("$exe" --headless --data-dir "$work/d" --level "$level" "${replay[@]}" --seconds "$seconds" 2>&1 |
      grep -Po 'app: .* s: \K[0-9]+(?=x real time)')")
  done
  x=$(printf '%s\n' "${level_speeds[@]}" | median)
  speeds+=("$x")
  printf 'level %2d (its win%s, then idle): %7.0fx real time\n' "$level" "$([ ${#replay[@]} -gt 0 ] || echo ' missing')" "$x"
done
printf 'median over levels 1-10: %.0fx real time (floor: 500x)\n' "$(printf '%s\n' "${speeds[@]}" | median)"

echo "== --check-levels -j 2 (median of $runs)"
levels=$(ls assets/Levels/Level*.json | wc -l)
times=()
for _ in $(seq "$runs"); do times+=("$(wall "$exe" --check-levels -j 2)"); done
t=$(printf '%s\n' "${times[@]}" | median)
printf '%d levels: %.2f s; extrapolated to 100 levels: %.2f s (floor: 20 s)\n' "$levels" "$t" "$(awk -v t="$t" -v n="$levels" 'BEGIN { print t * 100 / n }')"

echo "== --solve-level N, levels 1-10 (one run each)"
for level in $(seq 1 10); do
  printf 'level %2d: %.2f s\n' "$level" "$(wall "$exe" --solve-level "$level" --solutions "$work/s")"
done
