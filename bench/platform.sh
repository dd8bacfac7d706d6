#!/usr/bin/env bash
# Prints the platform figures: line casts through 200 colliders, the engine's drawing overhead in
# instructions (callgrind counts repeat exactly here; wall times do not), cold start to the first
# presented frame and peak memory of the window build under Xvfb.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target grapple bench_physics render_sandbox plain_sdl_loop -j"$(nproc)" >/dev/null
bin=build/release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== LinecastAll through 200 colliders (Google Benchmark, median of 5)"
"$bin/bench/physics/bench_physics" --benchmark_filter='Linecast' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'median' || true

# Instructions of one frame: the difference between runs of 80 and 20 frames, over 60.
per_frame() {
  local counts=()
  for n in 20 80; do
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$@" --frames "$n" >/dev/null 2>"$work/cg.log"
    counts+=("$(grep -Po 'Collected : \K[0-9]+' "$work/cg.log")")
  done
  echo $(( (counts[1] - counts[0]) / 60 ))
}
echo "== Drawing overhead (callgrind instructions per headless 540x960 frame)"
engine=$(per_frame "$bin/bench/render/render_sandbox")
plain=$(per_frame "$bin/bench/render/plain_sdl_loop")
empty=$(per_frame "$bin/bench/render/render_sandbox" --empty)
echo "engine frame (300 sprites, 10 thick lines, 120-particle burst): $engine"
echo "plain SDL2 loop, same draw calls:                             $plain"
echo "empty engine frame (clear and present):                       $empty"
awk -v e="$engine" -v p="$plain" -v z="$empty" \
  'BEGIN { printf "engine / plain SDL2: %.2f\nengine / empty frame: %.1f\n", e / p, e / z }'

echo "== Window build under Xvfb: cold start and peak memory (5 runs)"
Xvfb :77 -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=:77 SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
for run in 1 2 3 4 5; do
  start=$(date +%s.%N)
  /usr/bin/time -f '%M' -o "$work/rss" "$bin/src/app/grapple" --data-dir "$work/data" --frames 30 >"$work/log" 2>&1
  shown=$(grep -Po 'first frame presented at \K[0-9.]+' "$work/log")
  awk -v a="$start" -v b="$shown" -v r="$(cat "$work/rss")" -v n="$run" \
    'BEGIN { printf "run %d: first frame %.0f ms after exec, peak RSS %.1f MB\n", n, (b - a) * 1000, r / 1024 }'
done
