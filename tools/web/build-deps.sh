#!/usr/bin/env bash
# Builds the SDL2 family and libunibreak as WebAssembly static libraries into PREFIX
# (include/, lib/). Called by build.sh with emscripten's environment set; the sources
# come from $JIKENBO_WEB_DEPS when it holds the archives, else from upstream git.
#   tools/web/build-deps.sh PREFIX
# This file's text is part of the cache key: change a flag here and the libraries
# are built again.
set -eo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
final="$1"
[ -n "$final" ] || { echo "usage: $0 PREFIX" >&2; exit 2; }
# Built aside and moved in place at the end: PREFIX exists only when complete.
prefix="$final.partial"
work="$final.work"
rm -rf "$work" "$prefix" "$final"
mkdir -p "$work/src" "$prefix/include" "$prefix/lib"
log="$work/build.log"

note() { echo "jikenbo-web: $*" >&2; }
fail() { note "$*"; note "the build log is $log"; exit 1; }

# Unpacks ARCHIVE into $work/src, from the local archives (sha256 checked) or from
# the upstream tag (its commit checked).
fetch() {
  local archive="$1" line sum repo tag commit dir
  line="$(grep -E "^${archive//./\\.} " "$here/deps.lock")" || fail "no entry for $archive in deps.lock"
  read -r _ sum repo tag commit <<<"$line"
  dir="${archive%.tar.gz}"
  if [ -n "$JIKENBO_WEB_DEPS" ] && [ -f "$JIKENBO_WEB_DEPS/$archive" ]; then
    echo "$sum  $JIKENBO_WEB_DEPS/$archive" | sha256sum -c --quiet - >>"$log" 2>&1 ||
      fail "$JIKENBO_WEB_DEPS/$archive does not match its sha256 in tools/web/deps.lock"
    tar xzf "$JIKENBO_WEB_DEPS/$archive" -C "$work/src"
  else
    note "fetching $repo $tag"
    if ! git clone -q --depth 1 --branch "$tag" "https://github.com/$repo.git" "$work/src/$dir" >>"$log" 2>&1; then
      note "cannot clone $repo at $tag, and no archives were found (set JIKENBO_WEB_DEPS to a folder that holds them)"
      exit 77  # the sources cannot be had on this machine: not a fault of the build
    fi
    local head
    head="$(git -C "$work/src/$dir" rev-parse HEAD)"
    [ "$head" = "$commit" ] || fail "$repo $tag is commit $head, deps.lock expects $commit"
  fi
}

configure_and_install() {
  local name="$1" src="$2"
  shift 2
  note "building $name"
  emcmake cmake -S "$src" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >>"$log" 2>&1 || fail "$name: configure failed"
  cmake --build "$work/build/$name" -j"${JIKENBO_JOBS:-6}" >>"$log" 2>&1 || fail "$name: build failed"
  cmake --install "$work/build/$name" >>"$log" 2>&1 || fail "$name: install failed"
}

for a in SDL2-2.26.5 SDL2_image-2.8.8 SDL2_ttf-2.22.0 freetype-2.13.2-sdl SDL2_mixer-2.8.0 libunibreak-6.1; do
  fetch "$a.tar.gz"
done
rmdir "$work/src/SDL2_ttf-2.22.0/external/freetype" 2>/dev/null || rm -rf "$work/src/SDL2_ttf-2.22.0/external/freetype"
mv "$work/src/freetype-2.13.2-sdl" "$work/src/SDL2_ttf-2.22.0/external/freetype"

configure_and_install SDL2 "$work/src/SDL2-2.26.5" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
sdl_dir="-DSDL2_DIR=$prefix/lib/cmake/SDL2"
configure_and_install SDL2_image "$work/src/SDL2_image-2.8.8" "$sdl_dir" \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
configure_and_install SDL2_ttf "$work/src/SDL2_ttf-2.22.0" "$sdl_dir" \
  -DSDL2TTF_VENDORED=ON -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
configure_and_install SDL2_mixer "$work/src/SDL2_mixer-2.8.0" "$sdl_dir" \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF

note "building libunibreak"
ub="$work/src/libunibreak-6.1/src"
objs=()
for c in unibreakbase unibreakdef linebreak linebreakdata linebreakdef eastasianwidthdef emojidef graphemebreak wordbreak; do
  emcc -O2 -c "$ub/$c.c" -o "$work/$c.o" >>"$log" 2>&1 || fail "libunibreak: $c.c does not compile"
  objs+=("$work/$c.o")
done
emar rcs "$prefix/lib/libunibreak.a" "${objs[@]}"
cp "$ub"/{unibreakbase,unibreakdef,linebreak,linebreakdef,eastasianwidthdef,graphemebreak,wordbreak}.h "$prefix/include/"

# The licence notices go with the libraries into the built page's folder.
mkdir -p "$prefix/licenses"
cp "$work/src/SDL2-2.26.5/LICENSE.txt" "$prefix/licenses/SDL2.txt"
cp "$work/src/SDL2_image-2.8.8/LICENSE.txt" "$prefix/licenses/SDL2_image.txt"
cp "$work/src/SDL2_ttf-2.22.0/LICENSE.txt" "$prefix/licenses/SDL2_ttf.txt"
cp "$work/src/SDL2_ttf-2.22.0/external/freetype/docs/FTL.TXT" "$prefix/licenses/FreeType.txt"
cp "$work/src/SDL2_mixer-2.8.0/LICENSE.txt" "$prefix/licenses/SDL2_mixer.txt"
cp "$work/src/libunibreak-6.1/LICENCE" "$prefix/licenses/libunibreak.txt"
cp "$log" "$prefix/build.log"
rm -rf "$work"
mv "$prefix" "$final"
note "libraries ready in $final"
