#!/usr/bin/env bash
# The program itself under each fault of its stored data: it runs on, the store says so in one
# error line (any other writer in the folder, such as the analytics file, in one of its own),
# and the file keeps what it held (a file that is not a database is kept aside, byte for byte).
# A full disk needs a small file system mounted, so it runs only as root.
set -euo pipefail
exe=$1
work=$(mktemp -d)
holder=
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
  chattr -i "$work/data" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  mountpoint -q "$work/data" 2>/dev/null && umount "$work/data"
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fail() { echo "FAIL ($case): $*"; cat "$work/log"; exit 1; }

# A store of the player's: level 7 reached, not yet started on this build (so the game writes).
make_store() {
  mkdir -p "$work/data"
  sqlite3 "$work/data/prefs.sqlite" "PRAGMA journal_mode=WAL;
    CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);
    INSERT INTO prefs VALUES('LastLevelKey', 7), ('SoundKey', 0);" >/dev/null
}
run() {  # expected error line (an extended regular expression)
  "$exe" --headless --data-dir "$work/data" --seed 1 --seconds 3 >"$work/log" 2>&1 || fail "exit status $?"
  local errors writers
  errors=$(grep -c '\[error\] store:' "$work/log" || true)
  [ "$errors" -eq 1 ] || fail "$errors error lines from the store, expected 1"
  grep -q -E "\[error\] $1" "$work/log" || fail "no line like: $1"
  errors=$(grep -c '\[error\]' "$work/log" || true)
  writers=$(grep -Po '\[error\] \K[a-z ]+:' "$work/log" | sort -u | wc -l)
  [ "$errors" -eq "$writers" ] || fail "$errors error lines from $writers writers: one of them repeats itself"
  grep '\[error\]' "$work/log" | sed "s/.*\[error\] /$case: /"
}
stored_level() { sqlite3 "$1" "SELECT value FROM prefs WHERE key = 'LastLevelKey'"; }

case="read-only data folder"
make_store
if [ "$(id -u)" -eq 0 ]; then chattr +i "$work/data"; else chmod a-w "$work/data"; fi
before=$(md5sum <"$work/data/prefs.sqlite")
run 'store: cannot open ".*prefs.sqlite": cannot write in its folder \(.*\); going on in memory with its 2 values'
[ "$(md5sum <"$work/data/prefs.sqlite")" = "$before" ] || fail "the file changed"
chattr -i "$work/data" 2>/dev/null || true
chmod u+w "$work/data"
rm -rf "$work/data"

case="not a database"
mkdir -p "$work/data"
head -c 20000 /dev/urandom >"$work/data/prefs.sqlite"
before=$(md5sum <"$work/data/prefs.sqlite")
run 'store: cannot read ".*prefs.sqlite": file is not a database; kept it as ".*prefs.sqlite.unreadable-[0-9-]+" and started a new store'
[ "$(md5sum <"$work/data"/prefs.sqlite.unreadable-*)" = "$before" ] || fail "the file kept aside differs"
rm -rf "$work/data"

case="locked by another process"
make_store
# Another program holds the write lock for the whole run.
python3 -c '
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN IMMEDIATE")
print("locked", flush=True)
time.sleep(120)' "$work/data/prefs.sqlite" >"$work/holder" &
holder=$!
for _ in $(seq 100); do grep -q locked "$work/holder" && break; sleep 0.05; done
run 'store: cannot write "[A-Za-z]+" to ".*prefs.sqlite": database is locked; going on in memory with its 2 values, the file is left as it was'
kill "$holder"; wait "$holder" 2>/dev/null || true; holder=
[ "$(stored_level "$work/data/prefs.sqlite")" = 7 ] || fail "level 7 is gone"
rm -rf "$work/data"

case="full disk"
if [ "$(id -u)" -ne 0 ] || ! { mkdir -p "$work/data" && mount -t tmpfs -o size=1m tmpfs "$work/data"; } 2>/dev/null; then
  echo "$case: skipped (mounting a small file system needs root)"
  exit 0
fi
make_store
head -c 2M /dev/zero >"$work/data/filler" 2>/dev/null || true
run 'store: cannot open ".*prefs.sqlite": disk I/O error \(No space left on device\); going on in memory with its 2 values'
rm "$work/data/filler"
[ "$(stored_level "$work/data/prefs.sqlite")" = 7 ] || fail "level 7 is gone"
[ "$(sqlite3 "$work/data/prefs.sqlite" 'PRAGMA integrity_check')" = ok ] || fail "integrity_check"
