#!/usr/bin/env bash
# Renders the level-list thumbnail of every level template, headless, into
# assets/Sprites/SelectLevel/<N>.png (the sprite "SelectLevel/<N>"):
#   tools/thumbnails/make_thumbnails.sh            every assets/Levels/Level<N>.json
#   tools/thumbnails/make_thumbnails.sh 4 7        only these levels
# GRAPPLE=/path/to/grapple uses that program; otherwise it is built in build/thumbnails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$root/assets/Sprites/SelectLevel"
# The level as it first appears: after its first frames, before any hint or tutorial shows.
frames=3
render_size=(540 960)   # the smallest window the game is laid out for
thumb_size=(180 320)    # shown at 80x142 canvas units: twice that for large screens
corner=24               # pixels of the rounded corners, which the level button's frame follows

grapple="${GRAPPLE:-}"
if [[ -z "$grapple" ]]; then
  cmake -S "$root" -B "$root/build/thumbnails" -DCMAKE_BUILD_TYPE=Release -DGRAPPLE_BENCH=OFF >/dev/null
  cmake --build "$root/build/thumbnails" --target grapple -j"$(nproc)" >/dev/null
  grapple="$root/build/thumbnails/src/app/grapple"
fi

levels=("$@")
if [[ ${#levels[@]} -eq 0 ]]; then
  for template in "$root"/assets/Levels/Level*.json; do
    name="$(basename "$template" .json)"
    levels+=("${name#Level}")
  done
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
convert -size "${thumb_size[0]}x${thumb_size[1]}" xc:none -fill white \
  -draw "roundrectangle 0,0 $((thumb_size[0] - 1)),$((thumb_size[1] - 1)) $corner,$corner" "$work/mask.png"
for n in $(printf '%s\n' "${levels[@]}" | sort -n); do
  # A fresh data folder each time: a level must not look different for stored progress.
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$grapple" --headless --seed 1 --level-without-screens "$n" \
    --frames "$frames" --width "${render_size[0]}" --height "${render_size[1]}" \
    --data-dir "$work/data-$n" --screenshot "$work/$n.png" >"$work/$n.log" 2>&1 ||
    { echo "level $n: grapple failed:"; cat "$work/$n.log"; exit 1; }
  # No time stamps, so an unchanged level gives an unchanged file.
  convert "$work/$n.png" -resize "${thumb_size[0]}x${thumb_size[1]}" -alpha set "$work/mask.png" \
    -compose DstIn -composite -strip -define png:exclude-chunks=date,time "$out/$n.png"
  echo "level $n -> assets/Sprites/SelectLevel/$n.png"
done
