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
#                                    (default 1800) of game time, drawing every frame, driven by
#                                    random taps and drags over the window: the resident memory
#                                    curve, its median in each tenth and its peak in each half;
#                                    OPTIONS go to the program (e.g. --remote-config URL of
#                                    tools/promo/demo_server.sh, for the cross promotion)
#
# SEED (default 1) picks the shots and the taps. Exit status 0 only when the figures are good:
# no crash, no leak, growth within 2 MB (levels: from the 100th attempt to the last; game: the
# second half's peak over the first half's).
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
  seconds=${2:-1800}
  shift $(($# > 2 ? 2 : $#))
  build release
  python3 bench/random_taps.py "$seconds" "$seed" >"$work/taps.jsonl"
  status=0
  build/release/src/app/grapple --headless --data-dir "$work/data" --seed "$seed" --replay "$work/taps.jsonl" \
    --seconds "$seconds" --screenshot "$work/last.png" "$@" >"$work/log" 2>&1 &
  pid=$!
  # One sample of resident memory per second of wall time, with the game time it has reached.
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && echo "$rss" >>"$work/rss"
    sleep 1
  done
  wait "$pid" || status=$?
  echo "program exit status $status"
  echo "== resident memory, one sample per second of wall time (MB)"
  awk '{ printf "%.0f%s", $1 / 1024, (NR % 20 ? " " : "\n") } END { print "" }' "$work/rss"
  # Each tenth of the run by its median, so one busy screen at a sampling moment does not count.
  awk '
    { v[NR] = $1 }
    function median(from, to,   n, i, j, t, s) {
      n = 0
      for (i = from; i <= to; i++) s[++n] = v[i]
      for (i = 2; i <= n; i++) for (j = i; j > 1 && s[j - 1] > s[j]; j--) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t }
      return s[int((n + 1) / 2)]
    }
    END {
      line = "RSS median of each tenth (MB):"
      for (k = 0; k < 10; k++) { m[k] = median(int(NR * k / 10) + 1, int(NR * (k + 1) / 10)); line = line sprintf(" %.1f", m[k] / 1024) }
      print line
      # Flat: the second half never needs more than the first did.
      for (i = 1; i <= NR; i++) if (i <= NR / 2) { if (v[i] > p1) p1 = v[i] } else if (v[i] > p2) p2 = v[i]
      printf "RSS peak in the first half %.1f MB, in the second half %.1f MB (%+.1f MB)\n", p1 / 1024, p2 / 1024, (p2 - p1) / 1024
      exit !(p2 - p1 <= 2048)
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
