#!/usr/bin/env bash
# Builds the libraries of the web build — SDL2, SDL2_mixer, Bullet, Recast/Detour, Dear ImGui,
# SQLite — from Debian's source packages of the versions the desktop build links, with Debian's
# emscripten, and copies in the header-only ones (GLM, nlohmann-json, stb, CLI11) from the
# installed Debian packages. The result is kept in the cache under a key of the package
# versions, emscripten's version and this script, so a second build reuses it.
# Prints the prefix's path as its last line. Needs tools/setup.sh first (emscripten, deb-src).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/web-env.sh
why="$(web_missing)"
case "$why" in emcc*|node*) echo "web-deps: $why" >&2; exit 1 ;; esac

jobs="${WEB_JOBS:-$(nproc)}"
[ "$jobs" -gt 6 ] && jobs=6

# The source version of the installed -dev package that the desktop build links.
declare -A DEV=([libsdl2]=libsdl2-dev [libsdl2-mixer]=libsdl2-mixer-dev [bullet]=libbullet-dev
                [recastnavigation]=librecast-dev [imgui]=libimgui-dev [sqlite3]=libsqlite3-dev)
HEADER_PACKAGES=(libglm-dev nlohmann-json3-dev libstb-dev libcli11-dev)
declare -A VERSION
for src in "${WEB_SOURCE_PACKAGES[@]}"; do
  VERSION[$src]="$(dpkg-query -W -f='${source:Version}' "${DEV[$src]}")"
done
key_text="$(emcc --version | head -1)
$(for src in "${WEB_SOURCE_PACKAGES[@]}"; do echo "$src ${VERSION[$src]}"; done)
$(dpkg-query -W -f='${Package} ${Version}\n' "${HEADER_PACKAGES[@]}")
$(sha256sum tools/web-deps.sh | cut -d' ' -f1)"
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-16)"
prefix="$BUSYDAY_WEB_CACHE/deps/$key"
# One build of a key at a time (two checkouts may test at once); the second finds it made.
mkdir -p "$BUSYDAY_WEB_CACHE/deps"
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "web-deps: cached ($key)" >&2
  echo "$prefix"
  exit 0
fi

echo "web-deps: building the web libraries into $prefix" >&2
work="$BUSYDAY_WEB_CACHE/work/$key"
rm -rf "$work" "$prefix.partial"
mkdir -p "$work" "$prefix.partial"/{include,lib}
out="$prefix.partial"
log="$work/build.log"
started=$SECONDS
step() { echo "web-deps: $* ($((SECONDS - started)) s)" >&2; }
quiet() { "$@" >>"$log" 2>&1 || { tail -40 "$log" >&2; echo "web-deps: failed: $*" >&2; exit 1; }; }

# The unpacked source of a package (fetched once per build: about 24 MB in all).
source_dir() { find "$work/src/$1" -mindepth 1 -maxdepth 1 -type d | head -1; }

export CFLAGS="-O2" CXXFLAGS="-O2 -fwasm-exceptions"
emcmake_build() {  # NAME SOURCE [cmake options…]
  local name=$1 srcdir=$2
  shift 2
  quiet emcmake cmake -S "$srcdir" -B "$work/$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$out" -DCMAKE_PREFIX_PATH="$out" -DCMAKE_FIND_ROOT_PATH="$out" -DBUILD_SHARED_LIBS=OFF "$@"
  quiet cmake --build "$work/$name" -j "$jobs"
  quiet cmake --install "$work/$name"
}

step "fetching the sources"
for src in "${WEB_SOURCE_PACKAGES[@]}"; do
  mkdir -p "$work/src/$src"
  # The archive may have moved on from the installed version: its own then, said.
  (cd "$work/src/$src" && { apt-get source -qq "$src=${VERSION[$src]}" >>"$log" 2>&1 ||
    { echo "web-deps: no source of $src ${VERSION[$src]} in the archive: building its current one" >&2
      quiet apt-get source -qq "$src"; }; })
done

# SDL2's configure links a test program for each of its checks, about four minutes of one core:
# it runs beside the other libraries.
step "SDL2 ${VERSION[libsdl2]} (in the background)"
( log="$work/sdl2.log"; emcmake_build sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF ) &
sdl_pid=$!

step "Bullet ${VERSION[bullet]}"
emcmake_build bullet "$(source_dir bullet)" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON

step "Recast/Detour ${VERSION[recastnavigation]}"
emcmake_build recast "$(source_dir recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF

# SQLite's one-file source is made by its own build on the host. Single-threaded, no loadable
# extensions; without WAL, so the browser's store holds one file (a rollback journal lives only
# while a write commits).
step "SQLite ${VERSION[sqlite3]}"
mkdir -p "$work/sqlite-host"
(cd "$work/sqlite-host" && quiet "$(source_dir sqlite3)/configure" --disable-tcl && quiet make sqlite3.c)
quiet emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -c "$work/sqlite-host/sqlite3.c" -o "$work/sqlite3.o"
quiet emar rcs "$out/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$work/sqlite-host/sqlite3.h" "$work/sqlite-host/sqlite3ext.h" "$out/include/"

wait "$sdl_pid" || { echo "web-deps: SDL2 failed (see $work/sdl2.log)" >&2; exit 1; }
step "SDL2_mixer ${VERSION[libsdl2-mixer]}"
emcmake_build sdl2-mixer "$(source_dir libsdl2-mixer)" -DSDL2_DIR="$out/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_WAVE=ON

# Dear ImGui has no build of its own: its files and the SDL2 + OpenGL ES 3 back ends, archived.
step "Dear ImGui ${VERSION[imgui]}"
imgui="$(source_dir imgui)"
mkdir -p "$work/imgui" "$out/include/imgui/backends"
for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
  quiet em++ -O2 -fwasm-exceptions -DIMGUI_IMPL_OPENGL_ES3 -I"$imgui" -I"$out/include/SDL2" -c "$imgui/$f.cpp" \
    -o "$work/imgui/$(basename "$f").o"
done
quiet emar rcs "$out/lib/libimgui.a" "$work"/imgui/*.o
cp "$imgui"/im*.h "$out/include/imgui/"
cp "$imgui"/backends/imgui_impl_sdl.h "$imgui"/backends/imgui_impl_opengl3.h "$imgui"/backends/imgui_impl_opengl3_loader.h \
  "$out/include/imgui/backends/"

# Header-only libraries: the same headers the desktop build compiles with.
step "headers"
cp -r /usr/include/glm /usr/include/nlohmann /usr/include/stb /usr/include/CLI "$out/include/"

printf '%s\n' "$key_text" >"$out/.versions"
touch "$out/.complete"
rm -rf "$prefix"
mv "$out" "$prefix"
rm -rf "$work"
step "done: $prefix"
echo "$prefix"
