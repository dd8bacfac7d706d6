#!/bin/sh
# Renders every play-field sprite through SDL2_image (as the game does), checks that each loads,
# is not empty and keeps its transparent margin, and builds a contact sheet:
#   tools/art/check_art.sh [OUT_DIR]      (default /tmp/art-preview; nothing is written to the repo)
set -e
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT=${1:-/tmp/art-preview}
ART="$ROOT/assets/Sprites/Level"
mkdir -p "$OUT/png"
gcc -O1 $(sdl2-config --cflags) "$ROOT/tools/art/render_svg.c" -o "$OUT/render_svg" $(sdl2-config --libs) -lSDL2_image
# Tileable strips are the catalogue rows that say so; they may touch their edges.
TILES=$(grep 'Tileable\.' "$ART/README.md" | cut -d'|' -f2 | tr -d ' ' | sed 's/^/-t /')
status=0
"$OUT/render_svg" -s 2 -m 8 $TILES "$OUT/png" "$ART"/*.svg || status=$?
if command -v montage >/dev/null; then
  montage "$OUT"/png/*.png -background '#C8CDD2' -fill '#2B2D42' -pointsize 14 -label '%t' \
    -geometry '180x180+6+6>' -tile 8x "$OUT/contact-sheet.png"
  echo "contact sheet: $OUT/contact-sheet.png"
fi
exit $status
