#!/usr/bin/env bash
# Long runs that show the game neither crashes, leaks nor grows.
#
#   bench/soak.sh levels [ATTEMPTS]  the sanitizer build (asan preset: ASan, UBSan, LSan) plays
#                                    ATTEMPTS (default 1000) level attempts with random shots over
#                                    every level: attempts, wins and losses, crashes, leaks, the
#                                    resident memory every 100 attempts and its growth from the
#                                    100th attempt to the last
#   bench/soak.sh game [SECONDS [OPTIONS...]]
#                                    the release build runs the whole game headless for SECONDS
#                                    (default 3600) of game time, drawing every frame, driven by
#                                    random taps and drags over the window: the resident memory
#                                    every 10 s of game time (sampled by the program itself), at
#                                    rest and at its peak in each third;
#                                    OPTIONS go to the program (e.g. --remote-config URL of
#                                    tools/promo/demo_server.sh, for the cross promotion)
#
# SEED (default 1) picks the shots and the taps. Exit status 0 only when the figures are good:
# no crash, no leak, growth within 2 MB (levels: from the 100th attempt to the last; game: at
# rest, from the middle third to the last).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mode=${1:-levels}
seed=${SEED:-1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build() {  # preset
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" --target grapple -j"${JOBS:-6}" >/dev/null
}

case "$mode" in
levels)
  attempts=${2:-1000}
  build asan
  # ASan keeps 256 MB of freed blocks in quarantine by default and gives nothing back to the
  # system, so RSS would grow whatever the game does; a small quarantine and a periodic release
  # make the RSS figure the game's ("heap in use" counts the game's blocks alone either way).
  status=0
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16:allocator_release_to_os_interval_ms=500 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build/asan/src/app/grapple --soak "$attempts" --seed "$seed" >"$work/out" 2>"$work/err" || status=$?
  grep -E '^attempt|attempts:' "$work/out"
  crashes=0; [ "$status" -ge 128 ] || grep -q -E 'ERROR: AddressSanitizer|runtime error' "$work/err" && crashes=1
  leaks=$(grep -c 'ERROR: LeakSanitizer' "$work/err" || true)
  growth=$(grep -Po '\(\K[+-][0-9.]+(?= MB\))' "$work/out" || echo nan)
  echo "exit status $status; crashes: $crashes; leak reports: $leaks; RSS growth from attempt 100: $growth MB (limit 2 MB)"
  [ "$crashes" -eq 0 ] && [ "$status" -eq 0 ] && [ "$leaks" -eq 0 ] &&
    awk -v g="$growth" 'BEGIN { exit !(g <= 2) }'
  ;;
game)
  seconds=${2:-3600}
  shift $(($# > 2 ? 2 : $#))
  build release
  python3 bench/random_taps.py "$seconds" "$seed" >"$work/taps.jsonl"
  status=0
  build/release/src/app/grapple --headless --data-dir "$work/data" --seed "$seed" --replay "$work/taps.jsonl" \
    --seconds "$seconds" --memory-every 10 --screenshot "$work/last.png" "$@" >"$work/log" 2>&1 || status=$?
  echo "program exit status $status"
  # The program's own samples, every 10 s of game time: the same moments of play on a quiet or a
  # busy machine.
  grep -Po 'app: memory at [0-9]+ s of game time: RSS \K[0-9.]+' "$work/log" | awk '{ print $1 * 1024 }' >"$work/rss"
  echo "== resident memory, one sample per 10 s of game time (MB)"
  awk '{ printf "%.0f%s", $1 / 1024, (NR % 20 ? " " : "\n") } END { print "" }' "$work/rss"
  # In thirds: the first fills the caches of what it meets for the first time (sounds decoded
  # on first play, pictures at their drawn sizes); after it, the lowest sample of a third is the
  # game at rest on a light screen, and its highest the heaviest screen open then (the shop).
  awk '
    { v[NR] = $1 }
    END {
      for (k = 0; k < 3; k++) {
        lo[k] = 1e12; hi[k] = 0
        for (i = int(NR * k / 3) + 1; i <= int(NR * (k + 1) / 3); i++) { if (v[i] < lo[k]) lo[k] = v[i]; if (v[i] > hi[k]) hi[k] = v[i] }
      }
      printf "RSS at rest (lowest sample) in each third: %.1f %.1f %.1f MB; peak in each third: %.1f %.1f %.1f MB\n",
        lo[0] / 1024, lo[1] / 1024, lo[2] / 1024, hi[0] / 1024, hi[1] / 1024, hi[2] / 1024
      # Flat: at rest the last third needs no more than the middle one did.
      printf "RSS growth at rest from the middle third to the last: %+.1f MB (limit 2 MB)\n", (lo[2] - lo[1]) / 1024
      exit !(lo[2] - lo[1] <= 2048)
    }' "$work/rss" || status=1
  grep -o 'app: .*real time' "$work/log" || true
  echo "screens reached (analytics events):"
  grep -Po '"name":"\K[A-Za-z_]+' "$work/data/analytics.jsonl" | sed 's/_[0-9]*$//' | sort | uniq -c | sort -rn | head -12
  echo "exit status $status"
  exit "$status"
  ;;
*)
  echo "usage: bench/soak.sh levels [ATTEMPTS] | game [SECONDS]" >&2
  exit 2
  ;;
esac
