#!/bin/sh
# Review sheets of the shop's cosmetics (nothing is written to the repository):
#   tools/art/cosmetics_sheet.sh [OUT_DIR]      (default /tmp/cosmetics-sheet)
# hats-<n>.png and skins-<n>.png: every item on the character in every pose the game plays, at the
# play size of a 540x960 window; closeup.png: every item idle at three times that; icons.png:
# the shop icons. Builds the sheet program in build/release unless SHEET names one.
set -e
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT=${1:-/tmp/cosmetics-sheet}
mkdir -p "$OUT/icons"
SHEET=${SHEET:-}
if [ -z "$SHEET" ]; then
  cmake --build "$ROOT/build/release" --target cosmetics_sheet -j6 >/dev/null
  SHEET="$ROOT/build/release/tools/art/cosmetics_sheet"
fi
SDL_VIDEODRIVER=dummy "$SHEET" "$OUT"
gcc -O1 $(sdl2-config --cflags) "$ROOT/tools/art/render_svg.c" -o "$OUT/render_svg" $(sdl2-config --libs) -lSDL2_image
"$OUT/render_svg" -s 1 -m 0 "$OUT/icons" "$ROOT"/assets/Shop/HatReward/*.svg "$ROOT"/assets/Shop/SkinReward/*.svg | grep -v '^ok' || true
if command -v montage >/dev/null; then
  cd "$OUT/icons"
  montage -label '%t' $(ls Hat*.png | sort -V) $(ls Skin*.png | sort -V) -background '#E7F3FF' -fill '#2B2D42' \
    -font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf -pointsize 14 -geometry '200x200+6+6' -tile 10x "$OUT/icons.png"
  echo "wrote $OUT/icons.png"
fi
