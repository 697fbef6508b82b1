#!/usr/bin/env bash
# Builds the libraries the game links for WebAssembly from the Debian sources
# that fetch_sources.sh unpacked, once, into CACHE/wasm-<key> (include/, lib/).
# Each library is configured down to what the game uses. The key is taken from
# this script, the source versions and the compiler, so a checkout with another
# version of this script builds beside this one's instead of over it.
# `--print-prefix` prints that folder and builds nothing. Two runs at once wait
# for each other.
#
#   scripts/web/build_libs.sh [--print-prefix] CACHE
set -euo pipefail

print_only=0
if [ "${1:-}" = "--print-prefix" ]; then
  print_only=1
  shift
fi
cache="$(realpath -m "${1:?usage: build_libs.sh [--print-prefix] CACHE}")"
jobs="${JOBS:-4}"
here="$(cd "$(dirname "$0")" && pwd)"
src="$cache/src"
dir() { echo "$src/$(cat "$src/$1.dir")"; }

# Read whole, not through `head`: under pipefail a reader that stops early
# kills the writer with a broken pipe and the build with it.
emcc_version="$(emcc --version)"
emcc_version="${emcc_version%%$'\n'*}"
stamp_text="$(sha256sum "$here/build_libs.sh" | cut -d' ' -f1) $(cat "$src"/*.dir | tr '\n' ' ') $emcc_version"
key="$(printf '%s' "$stamp_text" | sha256sum | cut -c1-12)"
prefix="$cache/wasm-$key"
if [ "$print_only" = 1 ]; then
  echo "$prefix"
  exit 0
fi
built() { [ -f "$prefix/.stamp" ] && [ "$(cat "$prefix/.stamp")" = "$stamp_text" ]; }
if built; then
  exit 0
fi
exec 9>"$cache/.build_libs.lock"
flock 9
if built; then
  exit 0
fi
# Built aside and moved in whole: a build that stops halfway leaves nothing
# that looks ready.
final="$prefix"
prefix="$final.part"
work="$final.work"
rm -rf "$prefix" "$work"
mkdir -p "$prefix/include" "$prefix/lib" "$work"
# emcc's JavaScript optimiser needs the node modules Debian installs.
export NODE_PATH=/usr/share/nodejs
cflags="-O2"

echo "web: building SDL2 for wasm"
# SDL2 carries its configuration for emscripten (SDL_config_emscripten.h), so
# its sources compile straight, without the hundreds of configure checks. Only
# the parts the game uses: no renderer, haptics, HID or threads.
sdl="$(dir libsdl2)"
sdl_dirs=(src src/atomic src/audio src/audio/disk src/audio/dummy src/audio/emscripten src/cpuinfo src/dynapi
  src/events src/file src/filesystem/emscripten src/haptic src/haptic/dummy src/joystick
  src/joystick/emscripten src/joystick/virtual src/libm src/loadso/dlopen src/locale
  src/locale/emscripten src/misc src/misc/emscripten src/power src/power/emscripten src/render
  src/render/software src/render/opengles2 src/sensor src/sensor/dummy src/stdlib src/thread src/thread/generic src/timer src/timer/unix
  src/video src/video/emscripten src/video/yuv2rgb)
mkdir -p "$work/sdl2"
for d in "${sdl_dirs[@]}"; do ls "$sdl/$d"/*.c; done > "$work/sdl2/sources"
xargs -P "$jobs" -I{} sh -c 'emcc '"$cflags"' -DNDEBUG -DSDL_JOYSTICK_VIRTUAL=1 \
    -DSDL_RENDER_DISABLED=1 -I"$1/include" -c "$2" \
    -o "$3/$(echo "$2" | md5sum | cut -c1-16).o"' _ "$sdl" {} "$work/sdl2" \
  < "$work/sdl2/sources"
emar rcs "$prefix/lib/libSDL2.a" "$work"/sdl2/*.o
mkdir -p "$prefix/include/SDL2"
cp "$sdl"/include/*.h "$prefix/include/SDL2/"

echo "web: building Bullet for wasm"
emcmake cmake -S "$(dir bullet)" -B "$work/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
   -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_GLUT=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  >"$work/bullet.log" 2>&1 || { tail -30 "$work/bullet.log"; exit 1; }
cmake --build "$work/bullet" -j "$jobs" --target LinearMath BulletCollision BulletDynamics \
  >>"$work/bullet.log" 2>&1 || { tail -30 "$work/bullet.log"; exit 1; }
mkdir -p "$prefix/include/bullet"
(cd "$(dir bullet)/src" && find . -name '*.h' -exec install -D -m 644 {} "$prefix/include/bullet/{}" \;)
find "$work/bullet" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;

echo "web: building SQLite for wasm"
# The Debian source is the tree, not the one-file form: tclsh makes it on the host.
rm -rf "$work/sqlite" && mkdir -p "$work/sqlite"
(cd "$work/sqlite" && "$(dir sqlite3)/configure" --disable-tcl --disable-readline \
   >"$work/sqlite.log" 2>&1 && make -j "$jobs" sqlite3.c >>"$work/sqlite.log" 2>&1) \
  || { tail -30 "$work/sqlite.log"; exit 1; }
emcc $cflags -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o" \
  -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -DSQLITE_OMIT_DEPRECATED -DSQLITE_DQS=0 -DSQLITE_MAX_EXPR_DEPTH=0 -DSQLITE_OMIT_SHARED_CACHE
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
cp "$work/sqlite/sqlite3.h" "$work/sqlite/sqlite3ext.h" "$prefix/include/"

echo "web: building zlib and libpng for wasm"
# The pictures the game writes (screenshots, the icon, level maps); FreeType
# reads its compressed fonts through the same zlib. Their sources compile
# straight: zlib's as they are, libpng's with the configuration it ships for
# a build without its configure script.
zlib="$(dir zlib)"
mkdir -p "$work/png"
printf '%s\n' adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
  inftrees trees uncompr zutil |
  xargs -P "$jobs" -I{} emcc $cflags -DHAVE_UNISTD_H -c "$zlib/{}.c" -o "$work/png/z_{}.o"
emar rcs "$prefix/lib/libz.a" "$work"/png/z_*.o
cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"
png="$(dir libpng1.6)"
cp "$png/scripts/pnglibconf.h.prebuilt" "$work/png/pnglibconf.h"
printf '%s\n' png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans \
  pngwio pngwrite pngwtran pngwutil |
  xargs -P "$jobs" -I{} emcc $cflags -I"$work/png" -I"$prefix/include" -c "$png/{}.c" \
    -o "$work/png/p_{}.o"
emar rcs "$prefix/lib/libpng16.a" "$work"/png/p_*.o
cp "$png/png.h" "$png/pngconf.h" "$work/png/pnglibconf.h" "$prefix/include/"

echo "web: building FreeType for wasm"
emcmake cmake -S "$(dir freetype)" -B "$work/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON \
  >"$work/freetype.log" 2>&1 || { tail -30 "$work/freetype.log"; exit 1; }
cmake --build "$work/freetype" -j "$jobs" >>"$work/freetype.log" 2>&1 \
  || { tail -30 "$work/freetype.log"; exit 1; }
cmake --install "$work/freetype" >>"$work/freetype.log" 2>&1

echo "web: building SDL2_ttf for wasm"
# One source file; its own build would look for the host's libraries.
ttf="$(dir libsdl2-ttf)"
emcc $cflags -c "$ttf/SDL_ttf.c" -o "$work/SDL_ttf.o" -I"$prefix/include/SDL2" \
  -I"$prefix/include/freetype2" -DTTF_USE_HARFBUZZ=0
emar rcs "$prefix/lib/libSDL2_ttf.a" "$work/SDL_ttf.o"
cp "$ttf/SDL_ttf.h" "$prefix/include/SDL2/"

echo "$stamp_text" > "$prefix/.stamp"
rm -rf "$work" "$final"
mv "$prefix" "$final"
echo "web: libraries ready in $final"
