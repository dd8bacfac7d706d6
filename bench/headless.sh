#!/usr/bin/env bash
# Prints the headless figures: the solver's time per level for levels 1-10, simulation speed
# against real time on those levels (each playing the solver's win, then idling on) and in the
# game scene with its screens, and the level checker's wall time with -j 2 over every shipped
# level, extrapolated to 100 levels. RUNS (default 5) runs each; the median counts.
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

echo "== --solve-level N, levels 1-10 (one run each; their wins are played below)"
for level in $(seq 1 10); do
  printf 'level %2d: %.2f s\n' "$level" "$(wall "$exe" --solve-level "$level" --solutions "$work/solutions")"
done

# The program's own figure: game time over wall time from the end of the first frame.
speed() { "$exe" --headless --data-dir "$work/d" --seconds "$seconds" "$@" 2>&1 | grep -Po 'app: .* s: \K[0-9]+(?=x real time)'; }

echo "== headless simulation, ${seconds} s of game time after the first frame (median of $runs)"
speeds=()
for level in $(seq 1 10); do
  replay=(); [ -f "$work/solutions/Level$level.jsonl" ] && replay=(--replay "$work/solutions/Level$level.jsonl")
  level_speeds=()
  for _ in $(seq "$runs"); do
    rm -rf "$work/d"
    level_speeds+=("$(speed --level "$level" "${replay[@]}")")
  done
  x=$(printf '%s\n' "${level_speeds[@]}" | median)
  speeds+=("$x")
  printf 'level %2d (--level, its win%s, then idle): %7.0fx real time\n' "$level" "$([ ${#replay[@]} -gt 0 ] || echo ' missing')" "$x"
done
printf 'median over levels 1-10: %.0fx real time (target: at least 500x)\n' "$(printf '%s\n' "${speeds[@]}" | median)"
first=() home=()
for _ in $(seq "$runs"); do
  rm -rf "$work/d"
  first+=("$(speed)")  # a first start: level 1 in the game scene, with its screens
  home+=("$(speed)")   # the next start: the home screen
done
printf 'game scene, first start in level 1: %.0fx; home screen: %.0fx real time\n' \
  "$(printf '%s\n' "${first[@]}" | median)" "$(printf '%s\n' "${home[@]}" | median)"

echo "== --check-levels -j 2, wall time with start-up (median of $runs)"
levels=$(ls assets/Levels/Level*.json | wc -l)
times=()
for _ in $(seq "$runs"); do times+=("$(wall "$exe" --check-levels -j 2)"); done
t=$(printf '%s\n' "${times[@]}" | median)
printf '%d levels: %.2f s; extrapolated to 100 levels: %.2f s (target: at most 20 s)\n' "$levels" "$t" \
  "$(awk -v t="$t" -v n="$levels" 'BEGIN { print t * 100 / n }')"
