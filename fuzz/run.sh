#!/usr/bin/env bash
# The long fuzzing run: builds the fuzz preset (clang, libFuzzer with ASan and UBSan) and runs
# every target for [seconds] (default 60) from its committed seeds. Prints the executions and
# findings of each target; exits non-zero on any finding. Inputs that broke a target are kept
# in build/fuzz/findings/<target>/ until the next run, the logs in build/fuzz/logs/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-60}"
targets=(player_prefs_x section_settings cross_ads_list cross_ads_info template replay)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))" >/dev/null

out=build/fuzz
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=0
printf '%-18s %12s %9s\n' target executions findings
for t in "${targets[@]}"; do
  # The seeds stay as committed; what the run learns goes to a working corpus beside the build.
  rm -rf "$out/findings/$t"
  mkdir -p "$out/corpus/$t" "$out/findings/$t" "$out/logs"
  dict=()
  [[ -f fuzz/corpus/$t.dict ]] && dict=(-dict="fuzz/corpus/$t.dict")
  log="$out/logs/$t.log"
  "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$t/" "${dict[@]}" "$out/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1 || true
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  # A run stopped by a finding prints no final stats: take its last progress line.
  [[ -n $runs ]] || runs="$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')"
  findings="$(find "$out/findings/$t" -type f | wc -l)"
  printf '%-18s %12s %9s\n' "$t" "${runs:-0}" "$findings"
  if (( findings > 0 )); then
    failed=1
    find "$out/findings/$t" -type f -printf '  %p\n'
  fi
done
exit "$failed"
