#!/usr/bin/env bash
# Builds the web build's libraries static with emscripten from Debian's own source packages, into
# a prefix cached outside the clone, and prints the prefix. The cache key is this file's hash: a
# changed recipe builds a new prefix; an unchanged one is reused as it is.
#   scripts/web-deps.sh            # prints the prefix, building it first when missing
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
key="$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)"
root="${XDG_CACHE_HOME:-$HOME/.cache}/grapple-web"
prefix="$root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
jobs="${JOBS:-$(nproc)}"
work="$root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/lists/partial" "$prefix"
log="$work/build.log"
exec 3>&1 4>&2 1>"$log" 2>&1
trap 'echo "web dependencies: failed; the log is $log" >&4; tail -30 "$log" >&4' ERR
started=$(date +%s)

# The Debian mirror this machine already installs from; its apt setup is left untouched and the
# source index goes to a private list.
mirror="$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null |
  grep -v security | head -1 || true)"
if [ -z "$mirror" ]; then
  mirror="$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) { print $i; exit } }' \
    /etc/apt/sources.list 2>/dev/null || true)"
fi
mirror="${mirror:-http://deb.debian.org/debian}"
suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
echo "deb-src $mirror $suite main" >"$work/sources.list"
apt_private=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/apt-cache")
mkdir -p "$work/apt-cache/archives/partial"
apt-get "${apt_private[@]}" update -qq
cd "$work"
apt-get "${apt_private[@]}" source --download-only libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d sqlite3
# apt checked each file against the signed index; dpkg-source checks them against their .dsc.
for dsc in *.dsc; do dpkg-source -x "$dsc" >/dev/null; done
src() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

cmake_lib() {  # cmake_lib <source dir> <options...>
  local dir="$1"; shift
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$dir/build-web" -j"$jobs"
  cmake --install "$dir/build-web"
}

cmake_lib "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
cmake_lib "$(src libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib "$(src libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF
cmake_lib "$(src libsdl2-mixer)" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF
cmake_lib "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# SQLite: its amalgamation is generated on the host (tclsh), then compiled on its own.
sqlite="$(src sqlite3)"
(cd "$sqlite" && mkdir -p build-host && cd build-host && ../configure --disable-tcl >/dev/null && make sqlite3.c)
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$sqlite/build-host/sqlite3.c" -o "$work/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sqlite/build-host/sqlite3.h" "$prefix/include/"

# Header-only libraries from Debian's own packages on this machine.
for dir in nlohmann spdlog fmt CLI; do cp -r "/usr/include/$dir" "$prefix/include/"; done

echo "built in $(($(date +%s) - started)) s"
touch "$prefix/.complete"
rm -rf "$work"
echo "web dependencies built in $(($(date +%s) - started)) s" >&4
echo "$prefix" >&3
