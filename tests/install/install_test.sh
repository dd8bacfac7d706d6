#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, validates the desktop entry and the AppStream
# metainfo, checks the icons, and runs the installed program headless from another folder: it must
# find its assets through its install prefix.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dest=$work/root
prefix=/usr
DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >"$work/install.log"
root=$dest$prefix
id=io.github.grapple.Grapple
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$root/bin/grapple" ] || fail "no program at $root/bin/grapple"
[ -f "$root/share/grapple/assets/Scenes/Game.json" ] || fail "no assets under share/grapple/assets"
desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Game;LogicGame;' "$root/share/applications/$id.desktop" || fail "desktop categories"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
for size in 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no $size px icon"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not a $size px PNG: $(file "$icon")"
done
[ -f "$root/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"

mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/bin/grapple" --headless --data-dir "$work/data" --frames 30 \
  --screenshot "$work/frame.png" >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the installed program failed"; }
grep -qF "app: assets from \"$root/share/grapple/assets\"" "$work/run.log" ||
  { grep "app: assets" "$work/run.log"; fail "the installed program did not read its installed assets"; }
if grep -q "\[error\]" "$work/run.log"; then grep "\[error\]" "$work/run.log"; fail "errors in the installed run"; fi
[ -s "$work/frame.png" ] || fail "no frame drawn"
echo "install: ok ($(find "$dest" -type f | wc -l) files)"
