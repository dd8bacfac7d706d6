#!/usr/bin/env bash
# Regenerates every sound of the game: effects straight to WAV under assets/Sounds, music as
# WAV in the build folder, then encoded to OGG under assets/Sounds/Music. Prints the levels of
# the generated files and of the decoded OGGs, whose loops must still join cleanly.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$root/build/soundgen"
sounds="$root/assets/Sounds"

cmake -S "$root/tools/soundgen" -B "$build" >/dev/null
cmake --build "$build" --target soundgen -j"$(nproc)" >/dev/null
rm -rf "$build/music" "$build/decoded"
mkdir -p "$build/decoded" "$sounds/Music"
"$build/soundgen" "$sounds" "$build/music"

# -bitexact keeps the encoder's version string and random stream serials out of the file, so
# the same WAV always gives the same OGG.
bitexact=(-fflags +bitexact -flags:a +bitexact)
for wav in "$build"/music/*.wav; do
  name="$(basename "$wav" .wav)"
  ffmpeg -v error -y -i "$wav" -c:a libvorbis -q:a 3 "${bitexact[@]}" "$sounds/Music/$name.ogg"
  ffmpeg -v error -y -i "$sounds/Music/$name.ogg" -c:a pcm_s16le "${bitexact[@]}" \
    "$build/decoded/$name.wav"
done
echo "decoded OGG:"
"$build/soundgen" --measure "$build"/decoded/*.wav
