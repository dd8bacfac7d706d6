#!/usr/bin/env bash
# bench/figures.sh [--check | --update-baseline]
# Prints the performance figures, each beside its floor measured in the same run: an empty SDL2
# program (bench/figures/empty_sdl.cpp) and a plain SDL2 replay of the game's own render calls of
# the frame (bench/figures/render_shim.cpp, render_replay.cpp). Per-frame and start-up costs are
# callgrind instruction counts, which repeat exactly; wall times come from interleaved runs.
#   --check            also compare with bench/figures-baseline.txt; exit 1 naming every figure
#                      that is more than 5% worse (a figure with a floor compares its ratio to it)
#   --update-baseline  rewrite bench/figures-baseline.txt from this run
# Slow (several minutes): not part of ./test.sh.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
mode=print
case "${1:-}" in
  "") ;;
  --check) mode=check ;;
  --update-baseline) mode=update ;;
  *) echo "usage: bench/figures.sh [--check | --update-baseline]" >&2; exit 2 ;;
esac
baseline_file=$root/bench/figures-baseline.txt

./scripts/install-deps.sh >/dev/null
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
cmake --preset release >/dev/null
cmake --build --preset release --target grapple empty_sdl render_shim render_replay -j"$jobs" >/dev/null
bin=$root/build/release
game=$bin/src/app/grapple
empty=$bin/bench/figures/empty_sdl
shim=$bin/bench/figures/librender_shim.so
replay=$bin/bench/figures/render_replay
aim=$root/bench/figures/aim.jsonl
# Render calls the game makes that the shim would not record (reads back do not draw, and a flush
# only runs what was recorded: the window uses it to present only the areas drawn again).
unrecorded=$(comm -23 \
  <(nm -D --undefined-only "$game" | awk '{ print $2 }' | sort |
    grep -E '^SDL_(Render|SetRender|SetTexture|CreateTexture|UpdateTexture|LockTexture|UnlockTexture|DestroyTexture)' |
    grep -vE '^SDL_(RenderReadPixels|RenderGet|RenderIs|RenderFlush)') \
  <(nm -D --defined-only "$shim" | awk '{ print $3 }' | sort) | tr '\n' ' ')

work=$(mktemp -d)
xvfb=
cleanup() {
  if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "bench/figures.sh: failed at line $LINENO" >&2' ERR
trap 'exit 130' INT TERM
export SDL_AUDIODRIVER=dummy
headless_env=(env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)

note() { echo "   note: $*"; }
mib() { awk -v v="$1" 'BEGIN { printf "%.2f", v / 1e6 }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A data folder as a returning player has it: past the first start (which goes straight into
# level 1), with the cache filled by a headless run of home (which draws only when a screenshot
# is asked for, and rasterises only what it draws).
primed=$work/primed
"${headless_env[@]}" "$game" --headless --seed 1 --data-dir "$primed" --frames 2 >/dev/null 2>&1
"${headless_env[@]}" "$game" --headless --seed 1 --data-dir "$primed" --frames 30 --screenshot "$work/primed.png" \
  >/dev/null 2>&1
fresh_data() {  # fresh_data DIR [cold]: a copy of the primed folder; cold empties its cache
  rm -rf "$1"
  cp -r "$primed" "$1"
  if [[ ${2:-} == cold ]]; then rm -rf "$1/cache"; mkdir -p "$1/cache"; fi
}
echo '{"t": 0.5, "type": "click", "path": "Game/Canvas/Home/BtnLevels"}' >"$work/list.jsonl"

# ---------------------------------------------------------------- callgrind runs, in parallel
mkdir -p "$work/cg"
cg_slots=$(( jobs < 4 ? jobs : 4 ))
cg_run() {  # cg_run NAME CMD...: instruction count of CMD into $work/cg/NAME.{out,log}
  local name=$1
  shift
  while (( $(jobs -rp | wc -l) >= cg_slots )); do wait -n || true; done
  "${headless_env[@]}" valgrind --tool=callgrind --callgrind-out-file="$work/cg/$name.out" "$@" \
    >"$work/cg/$name.stdout" 2>"$work/cg/$name.log" &
}
collected() { grep -Po 'Collected : \K[0-9]+' "$work/cg/$1.log" || echo 0; }
per_frame() { echo $(( ($(collected "$1.$3") - $(collected "$1.$2")) / ($3 - $2) )); }

# Every game run asks for a screenshot: a headless run draws its frames only then, and the one
# read-back at the end cancels out in the difference of two runs.
game_runs() {  # game_runs NAME N1 N2 ARGS...
  local name=$1 n1=$2 n2=$3
  shift 3
  for n in "$n1" "$n2"; do
    fresh_data "$work/data.$name.$n"
    cg_run "$name.$n" "$game" --headless --seed 1 --data-dir "$work/data.$name.$n" --frames "$n" \
      --screenshot "$work/$name.$n.png" "$@"
  done
}
# The same runs counting only the drawing: the render system's step and SDL's present.
draw_runs() {  # draw_runs NAME N1 N2 ARGS...
  local name=$1 n1=$2 n2=$3
  shift 3
  for n in "$n1" "$n2"; do
    fresh_data "$work/data.$name.draw.$n"
    cg_run "$name.draw.$n" --collect-atstart=no --toggle-collect='eng::RenderSystem::Step()' \
      --toggle-collect=SDL_RenderPresent "$game" --headless --seed 1 --data-dir "$work/data.$name.draw.$n" \
      --frames "$n" --screenshot "$work/$name.draw.$n.png" "$@"
  done
}
# A frame in which nothing visible changed is not drawn, so the K-th drawn frame comes a little
# after frame K: the run is long enough for it.
record_frame() {  # record_frame NAME K ARGS...: the game's render calls of its K-th drawn frame into $work/NAME.rlog
  local name=$1 k=$2
  shift 2
  fresh_data "$work/data.rec.$name"
  "${headless_env[@]}" GRAPPLE_RENDER_LOG="$work/$name.rlog" GRAPPLE_RENDER_FRAME="$k" LD_PRELOAD="$shim" \
    "$game" --headless --seed 1 --data-dir "$work/data.rec.$name" --frames "$((2 * k))" --screenshot "$work/$name.png" "$@" \
    >"$work/$name.rec.log" 2>&1 || true
  grep -q "render_shim: recorded frame $k" "$work/$name.rec.log"
}
replay_runs() {
  cg_run "$1.replay.1" "$replay" "$work/$1.rlog" --frames 1
  cg_run "$1.replay.11" "$replay" "$work/$1.rlog" --frames 11
}
identical() { "$replay" "$work/$1.rlog" --check 2>&1 | tail -1; }

echo "== measuring (callgrind, headless 540x960; this takes a few minutes)"
# Which of levels 1-10 is busiest while aiming: by the replay of one of its frames.
levels=()
for level in $(seq 1 10); do
  if record_frame "level$level" 80 --level "$level" --replay "$aim"; then
    levels+=("$level")
    replay_runs "level$level"
  else
    note "level $level: no frame recorded (see the shim's output)"
  fi
done
cg_run empty.10 "$empty" --headless --frames 10
cg_run empty.110 "$empty" --headless --frames 110
cg_run empty_start "$empty" --headless --frames 1
fresh_data "$work/data.start" cold
cg_run game_start "$game" --headless --seed 1 --data-dir "$work/data.start" --frames 1
# The level list at rest draws nothing (its frames are left out), so it has no frame to replay.
record_frame home 330 || note "home: no frame recorded"
if [[ -f $work/home.rlog ]]; then replay_runs home; fi
# Home at rest: from 5 s on, when its animations have been round once and every turned picture
# they show is made (the first round makes them, a start-up cost).
game_runs home 300 360
game_runs list 120 150 --replay "$work/list.jsonl"
wait
busiest=0 busiest_cost=0
level_costs=""
for level in "${levels[@]}"; do
  cost=$(per_frame "level$level.replay" 1 11)
  level_costs+=" L$level $(mib "$cost")M"
  if (( cost > busiest_cost )); then busiest=$level busiest_cost=$cost; fi
done
(( busiest > 0 )) || { echo "no level frame could be recorded" >&2; exit 1; }
game_runs busy 60 90 --level "$busiest" --replay "$aim"
draw_runs busy 60 90 --level "$busiest" --replay "$aim"
wait

empty_frame=$(per_frame empty 10 110)
busy_frame=$(per_frame busy 60 90)
busy_draw=$(per_frame busy.draw 60 90)
home_frame=$(per_frame home 300 360)
list_frame=$(per_frame list 120 150)
replay_of() { [[ -f $work/cg/$1.replay.11.log ]] && per_frame "$1.replay" 1 11 || echo 0; }

# ---------------------------------------------------------------- wall times under Xvfb
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
window_env=(env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy DISPLAY="$DISPLAY")

first_present() {  # first_present CMD...: ms from exec to the logged first present
  local start
  start=$(date +%s.%N)
  "${window_env[@]}" "$@" >"$work/start.log" 2>&1 || true
  awk -v a="$start" '/first frame presented at/ { printf "%.1f\n", ($NF - a) * 1000; exit }' "$work/start.log"
}
for _ in 1 2 3 4 5 6 7; do
  fresh_data "$work/data.cold" cold
  first_present "$game" --data-dir "$work/data.cold" --frames 5 >>"$work/t.cold"
  first_present "$empty" --frames 5 >>"$work/t.empty"
  fresh_data "$work/data.warm"
  first_present "$game" --data-dir "$work/data.warm" --frames 5 >>"$work/t.warm"
  first_present "$empty" --frames 5 >>"$work/t.empty"
done
cold_ms=$(median <"$work/t.cold")
warm_ms=$(median <"$work/t.warm")
empty_ms=$(median <"$work/t.empty")

# Runs on home at rest, the game starting with an empty cache as after an install: the peak
# memory of a 5-second run, and the CPU share of an 8-second run from 2 s (start-up done) to 7.5 s;
# the CPU clock ticks only 100 times a second, so the window is long enough to resolve 2%.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
window_run() {  # window_run TAG SECONDS CMD...: appends "cpu% peakKiB" to $work/idle.TAG
  local tag=$1 seconds=$2 timer child t0 t1
  shift 2
  /usr/bin/time -f '%M' -o "$work/rss.$tag" "${window_env[@]}" "$@" --seconds "$seconds" >/dev/null 2>&1 &
  timer=$!
  sleep 2
  child=$(pgrep -P "$timer" | head -1 || true)  # env has exec'd the program
  t0=$(cpu_ticks "$child")
  local span
  span=$(awk -v s="$seconds" 'BEGIN { print (s > 2.5) ? s - 2.5 : 0 }')
  sleep "$span"
  t1=$(cpu_ticks "$child")
  wait "$timer" || true
  awk -v a="$t0" -v b="$t1" -v s="$span" -v hz="$(getconf CLK_TCK)" -v m="$(tail -1 "$work/rss.$tag")" \
    'BEGIN { printf "%.2f %d\n", (s > 0) ? (b - a) / hz / s * 100 : 0, m }' >>"$work/idle.$tag"
}
for _ in 1 2 3; do
  fresh_data "$work/data.idle" cold
  window_run mem.game 5 "$game" --data-dir "$work/data.idle"
  window_run mem.empty 5 "$empty"
  fresh_data "$work/data.idle" cold
  window_run game 8 "$game" --data-dir "$work/data.idle"
  window_run empty 8 "$empty"
done
game_cpu=$(awk '{ print $1 }' "$work/idle.game" | median)
empty_cpu=$(awk '{ print $1 }' "$work/idle.empty" | median)
game_rss=$(awk '{ printf "%.1f\n", $2 / 1024 }' "$work/idle.mem.game" | median)
empty_rss=$(awk '{ printf "%.1f\n", $2 / 1024 }' "$work/idle.mem.empty" | median)
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
xvfb=

# ---------------------------------------------------------------- headless wall times
# Simulation speed without start-up, as the game logs it at the end of a headless run (game time
# over the wall time after the first frame), median of 3 runs of an hour of level 5 (shorter runs
# take a few tens of milliseconds, and the figure is then mostly the scheduler's).
sim_run() {  # sim_run: appends the logged speed to $work/t.sim and the whole run's to $work/t.sim_plain
  local start end
  fresh_data "$work/data.sim"
  start=$(date +%s.%N)
  "${headless_env[@]}" "$game" --headless --seed 1 --data-dir "$work/data.sim" --level 5 --seconds 3600 >"$work/sim.log" 2>&1
  end=$(date +%s.%N)
  grep -Po 'frames after the first, .* s: \K[0-9.]+(?=x real time)' "$work/sim.log" | tail -1 >>"$work/t.sim" ||
    echo 0 >>"$work/t.sim"
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f\n", 3600 / (b - a) }' >>"$work/t.sim_plain"
}
for _ in 1 2 3; do sim_run; done
sim_speed=$(median <"$work/t.sim")
sim_plain=$(median <"$work/t.sim_plain")

shipped=$(find "$root/assets/Levels" -name 'Level*.json' | wc -l)
check_args=(--check-levels)
check_note="plain (one process: the game has no -j option yet)"
help=$("$game" --help 2>&1 || true)
if grep -qE '(^|[ ,])-j\b' <<<"$help"; then check_args+=(-j 2) check_note="-j 2"; fi
start=$(date +%s.%N)
"${headless_env[@]}" "$game" "${check_args[@]}" >"$work/check.log" 2>&1 || note "--check-levels did not pass: $(tail -1 "$work/check.log")"
check_s=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
check_100=$(awk -v t="$check_s" -v n="$shipped" 'BEGIN { printf "%.1f", t * 100 / n }')

# ---------------------------------------------------------------- the table
declare -A baseline=()
if [[ -f $baseline_file ]]; then
  while read -r key value _; do [[ $key == \#* || -z $key ]] || baseline[$key]=$value; done <"$baseline_file"
fi
regressed=()
new_baseline=()
printf '%-44s %12s %12s %9s  %-14s %-6s %s\n' figure value floor ratio target result baseline
# line KEY NAME VALUE UNIT FLOOR BETTER(lower|higher) TARGET_OP TARGET [SLACK]
#   with a floor the ratio value/floor is compared with the target and the baseline; without one,
#   the value itself. A change within SLACK (absolute) is never a regression: the logic share is
#   a small difference of two large counts and moves by a few hundredths with addresses; wall
#   times move between runs by more than 5% of a small ratio (measured here: start-up by up to
#   0.15, idle CPU by 0.3, the checker's fraction of a second by half of itself, the simulation's
#   few thousand times real time by a fifth).
line() {
  local key=$1 name=$2 value=$3 unit=$4 floor=$5 better=$6 op=$7 target=$8 slack=${9:-0}
  local shown_value shown_floor ratio="-" measure result="-" check=""
  if [[ $unit == M ]]; then shown_value="$(mib "$value") M"; else shown_value="$value $unit"; fi
  if [[ $floor == - ]]; then
    shown_floor="-"
    measure=$value
  else
    if [[ $unit == M ]]; then shown_floor="$(mib "$floor") M"; else shown_floor="$floor $unit"; fi
    measure=$(awk -v v="$value" -v f="$floor" 'BEGIN { printf "%.4g", (f > 0) ? v / f : 0 }')
    ratio=$(awk -v m="$measure" 'BEGIN { printf "%.2f", m }')
  fi
  if [[ $op != - ]]; then
    result=$(awk -v m="$measure" -v t="$target" -v op="$op" \
      'BEGIN { ok = (op == "<=") ? m <= t : m >= t; print ok ? "pass" : "FAIL" }')
  fi
  new_baseline+=("$key $measure")
  if [[ $mode == check ]]; then
    local base=${baseline[$key]:-}
    if [[ -z $base ]]; then
      check="no baseline"
    else
      check=$(awk -v m="$measure" -v b="$base" -v better="$better" -v slack="$slack" 'BEGIN {
        worse = (better == "lower") ? (b > 0 ? m / b - 1 : 0) : (m > 0 ? b / m - 1 : 1)
        off = (better == "lower") ? m - b : b - m
        printf "%s (%+.1f%% vs %s)", (worse > 0.05 && off > slack) ? "REGRESSED" : "ok", worse * 100, b }')
      if [[ $check == REGRESSED* ]]; then regressed+=("$name"); fi
    fi
  fi
  local shown_target="-"
  if [[ $op != - ]]; then
    shown_target="$op $target"
    if [[ $floor != - ]]; then shown_target+=x; fi
  fi
  printf '%-44s %12s %12s %9s  %-14s %-6s %s\n' "$name" "$shown_value" "$shown_floor" \
    "$ratio$([[ $ratio == - ]] || echo x)" "$shown_target" "$result" "$check"
}

echo "== per-frame instructions (callgrind, headless 540x960)"
if [[ -n $unrecorded ]]; then note "the shim does not record $unrecorded: the replays miss those calls"; fi
echo "   replayed frame while aiming, levels 1-10:$level_costs; busiest: level $busiest"
busy_replay=$(replay_of "level$busiest")
line frame_busy_vs_empty "level $busiest aiming / empty SDL2 frame" "$busy_frame" M "$empty_frame" lower "<=" 30
line frame_busy_vs_replay "level $busiest aiming / plain replay" "$busy_frame" M "$busy_replay" lower "<=" 1.1
echo "   replay of level $busiest's 80th drawn frame: $(identical "level$busiest")"
logic=$(awk -v t="$busy_frame" -v d="$busy_draw" 'BEGIN { printf "%.3f", (t > 0 && d > 0 && d <= t) ? (t - d) / t * 100 : -1 }')
if [[ $logic == -1.000 ]]; then
  note "logic share not measured: the drawing-only runs counted $(mib "$busy_draw") M a frame of $(mib "$busy_frame") M"
else
  line frame_logic_share "level $busiest aiming: logic share" "$logic" % - lower "<=" 5 0.25
fi
line frame_home "home at rest / empty SDL2 frame" "$home_frame" M "$empty_frame" lower "<=" 2
if [[ -f $work/home.rlog ]]; then
  line frame_home_vs_replay "home at rest / plain replay" "$home_frame" M "$(replay_of home)" lower - -
  echo "   replay of home's 330th drawn frame: $(identical home)"
fi
line frame_list "level list at rest / empty SDL2 frame" "$list_frame" M "$empty_frame" lower "<=" 2

echo "== start-up (window under Xvfb $DISPLAY, interleaved with the empty SDL2 window, median of 7)"
line start_cold "cold start to first present (empty cache)" "$cold_ms" ms "$empty_ms" lower "<=" 3 0.2
line start_warm "warm start to first present (cache filled)" "$warm_ms" ms "$empty_ms" lower "<=" 2 0.2
line start_instructions "start-up instructions (headless, 1 frame)" "$(collected game_start)" M "$(collected empty_start)" lower - -
line peak_memory "peak memory of a 5 s run on home" "$game_rss" MB "$empty_rss" lower "<=" 4
line idle_cpu "idle CPU on home, 2 s to 7.5 s" "$game_cpu" % "$empty_cpu" lower "<=" 2 0.4

echo "== headless"
line sim_speed "level 5: simulated s per wall s" "$sim_speed" x - higher ">=" 500 1500
echo "   (start-up excluded; the whole --seconds 3600 run including start-up: ${sim_plain}x)"
echo "   --check-levels over $shipped shipped levels: $check_s s, $check_note"
line check_levels_100 "--check-levels extrapolated to 100 levels" "$check_100" s - lower "<=" 20 0.5

case $mode in
  update)
    { echo "# bench/figures.sh --update-baseline, $(date -u +%F) at $(git rev-parse --short HEAD): key, ratio to the floor (or value)"
      printf '%s\n' "${new_baseline[@]}"; } >"$baseline_file"
    echo "baseline written to bench/figures-baseline.txt"
    ;;
  check)
    if (( ${#regressed[@]} > 0 )); then
      printf 'regressed more than 5%%: %s\n' "${regressed[@]}" >&2
      exit 1
    fi
    echo "no figure regressed more than 5% against the baseline"
    ;;
esac
