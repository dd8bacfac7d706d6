#!/usr/bin/env bash
# Makes the sample promotional clips of the demo games: short 320x180 loops drawn by ffmpeg's
# own sources in the game's colours. Nothing is downloaded.
#   tools/promo/make_clips.sh [OUT_DIR]     (default: build/promo)
set -euo pipefail
out="${1:-build/promo}"
mkdir -p "$out"

sky='gradients=s=320x180:c0=0xBDE0FE:c1=0xE7F3FF:x0=160:y0=0:x1=160:y1=180:d=3:r=30:speed=0.00001'
encode=(-c:v libx264 -preset veryfast -crf 28 -pix_fmt yuv420p -movflags +faststart -t 3)

# Game 7: a gold ring bouncing over the ground.
ffmpeg -v error -y -f lavfi -i "$sky" -f lavfi -i "color=c=0xFFB703:s=48x48:r=30:d=3" \
  -filter_complex "[0][1]overlay=x='40+220*abs(sin(PI*t/3))':y='100-70*abs(sin(2*PI*t/1.5))':eval=frame,drawbox=x=0:y=160:w=320:h=20:color=0x8ECAE6:t=fill" \
  "${encode[@]}" "$out/promo7.mp4"

# Game 9: a red blade turning above a green platform sliding to and fro.
ffmpeg -v error -y -f lavfi -i "$sky" -f lavfi -i "color=c=0xE63946:s=56x56:r=30:d=3,format=rgba" \
  -f lavfi -i "color=c=0x52B788:s=120x24:r=30:d=3" \
  -filter_complex "[1]rotate=a='2*PI*t/1.5':c=none:ow=80:oh=80[blade];[0][blade]overlay=x=120:y=30[a];[a][2]overlay=x='100+80*sin(2*PI*t/3)':y=130:eval=frame" \
  "${encode[@]}" "$out/promo9.mp4"

echo "clips in $out: promo7.mp4 promo9.mp4"
