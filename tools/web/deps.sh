#!/usr/bin/env bash
# The web build's libraries: installs Debian's Emscripten, fetches the Debian bookworm sources
# of every library the game links and builds each once with Emscripten into a sysroot under the
# web build folder (build-web/sysroot). A library already built is skipped, so a second run
# costs a few seconds; it prints nothing on success except what it builds.
#
#   tools/web/deps.sh [--build-dir DIR]      (default: build-web in the source tree)
#
# Nothing is vendored into the repository: the sources land in DIR/deps-src, the build logs in
# DIR/deps-logs. Environment: JOBS (parallel compile jobs, default min(nproc, 6)).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD="$ROOT/build-web"
while [ $# -gt 0 ]; do
    case "$1" in
    --build-dir) BUILD=$(realpath -m "$2"); shift 2 ;;
    -h | --help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "deps.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
SYSROOT="$BUILD/sysroot"
SRC="$BUILD/deps-src"
LOGS="$BUILD/deps-logs"
STAMPS="$SYSROOT/.built"
JOBS=${JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
mkdir -p "$SYSROOT/include" "$SYSROOT/lib/pkgconfig" "$SRC" "$LOGS" "$STAMPS"

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}
apt_install() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "$@" >"$LOGS/apt.log" 2>&1 || {
        cat "$LOGS/apt.log" >&2
        exit 1
    }
}

# --- the toolchain -----------------------------------------------------------------------------
if ! command -v emcc >/dev/null || ! command -v dpkg-source >/dev/null; then
    echo "deps.sh: installing Debian's emscripten"
    apt_install emscripten binaryen dpkg-dev
fi
TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
[ -f "$TOOLCHAIN" ] || { echo "deps.sh: no Emscripten CMake toolchain at $TOOLCHAIN" >&2; exit 1; }

# Source packages come through apt: a deb-src entry for a release is added when none is there.
add_source_entry() {
    local suite=$1 file="/etc/apt/sources.list.d/phonetale-deb-src-$1.sources"
    [ -f "$file" ] && return 0
    echo "deps.sh: adding a deb-src entry for Debian $suite main" >&2
    as_root tee "$file" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    as_root apt-get -o DPkg::Lock::Timeout=600 update -qq >"$LOGS/apt-update.log" 2>&1 || {
        cat "$LOGS/apt-update.log" >&2
        exit 1
    }
}
apt-get source --print-uris libsdl2 >/dev/null 2>&1 || add_source_entry bookworm

# --- fetching and building -----------------------------------------------------------------------
# The unpacked source folder of a Debian source package (fetched the first time). When the
# mirror lacks some of the package's files but has its upstream tarball, that is unpacked (the
# Debian patches only touch packaging).
fetch_source() {
    local package=$1 dir=$2
    (cd "$dir" && apt-get source -qq "$package" >"$LOGS/${package//\//-}-source.log" 2>&1) && return 0
    local orig
    orig=$(ls "$dir"/*.orig.tar.* 2>/dev/null | head -n 1)
    [ -n "$orig" ] && tar -xf "$orig" -C "$dir" && return 0
    return 1
}
# A package given as NAME|NAME/trixie falls back to the next Debian release's source when the
# mirror has none of bookworm's (libunibreak 1.1's tarball is gone from the pool).
source_dir() {
    local choices=$1 package name=${1%%|*}
    local dir="$SRC/${name%/*}"
    if ! ls -d "$dir"/*/ >/dev/null 2>&1; then
        local fetched=""
        IFS='|' read -ra alternatives <<<"$choices"
        for package in "${alternatives[@]}"; do
            rm -rf "$dir"
            mkdir -p "$dir"
            [[ "$package" == */trixie ]] && add_source_entry trixie
            if fetch_source "$package" "$dir"; then
                fetched=$package
                break
            fi
        done
        if [ -z "$fetched" ]; then
            cat "$LOGS/${package//\//-}-source.log" >&2
            echo "deps.sh: cannot fetch the Debian source of $choices" >&2
            exit 1
        fi
        [ "$fetched" = "${alternatives[0]}" ] || echo "deps.sh: $fetched's source stands in for ${alternatives[0]}'s" >&2
    fi
    ls -d "$dir"/*/ | head -n 1 | sed 's:/$::'
}

# Debian's emscripten runs its JavaScript passes with the acorn parser from Debian's node
# modules; a Node.js from elsewhere does not look there by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Configure checks run the compiled programs under Node.js, whose built-in fetch this
# Emscripten's output would take for the browser's.
export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"
export PKG_CONFIG_LIBDIR="$SYSROOT/lib/pkgconfig:$SYSROOT/share/pkgconfig"
export PKG_CONFIG_PATH=""
export EM_PKG_CONFIG_PATH="$PKG_CONFIG_LIBDIR"
COMMON_FLAGS="-O2"

# cmake_lib NAME SOURCE_DIR [CMAKE OPTIONS...]: configures, builds and installs into the sysroot.
cmake_lib() {
    local name=$1 source=$2
    shift 2
    local build="$BUILD/deps-build/$name" log="$LOGS/$name.log"
    rm -rf "$build"
    {
        emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$SYSROOT" -DCMAKE_PREFIX_PATH="$SYSROOT" \
            -DCMAKE_FIND_ROOT_PATH="$SYSROOT" -DBUILD_SHARED_LIBS=OFF \
            -DCMAKE_C_FLAGS="$COMMON_FLAGS" -DCMAKE_CXX_FLAGS="$COMMON_FLAGS" \
            -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" &&
            cmake --build "$build" -j "$JOBS" && cmake --install "$build"
    } >"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        echo "deps.sh: $name did not build (log: $log)" >&2
        exit 1
    }
}

# build NAME PACKAGE FUNCTION: runs FUNCTION SOURCE_DIR once, unless NAME is built already.
build() {
    local name=$1 package=$2 function=$3
    [ -f "$STAMPS/$name" ] && return 0
    local source
    source=$(source_dir "$package/bookworm|$package/trixie") || exit 1
    echo "deps.sh: building $name ($(basename "$source"))"
    "$function" "$source"
    basename "$source" >"$STAMPS/$name"
}

# run_logged NAME COMMANDS...: runs the commands with their output in NAME's log, shown on failure.
run_logged() {
    local name=$1 log="$LOGS/$1.log"
    shift
    "$@" >"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        echo "deps.sh: $name did not build (log: $log)" >&2
        exit 1
    }
}

build_zlib() {
    # Debian's zlib source has no Windows resource files, which zlib's CMake build asks for;
    # its own configure script builds the static library alone.
    local out="$BUILD/deps-build/zlib"
    rm -rf "$out" && cp -a "$1" "$out"
    run_logged zlib bash -c "cd '$out' && CFLAGS='$COMMON_FLAGS' emconfigure ./configure --static \
        --prefix='$SYSROOT' && emmake make -j$JOBS libz.a && emmake make install"
}
build_png() {
    cmake_lib libpng "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_ROOT="$SYSROOT"
}
# autotools_lib NAME SOURCE_DIR [CONFIGURE OPTIONS...]: configure, make and install, static only.
autotools_lib() {
    local name=$1 out="$BUILD/deps-build/$1"
    rm -rf "$out" && cp -a "$2" "$out"
    shift 2
    run_logged "$name" bash -c "cd '$out' && CFLAGS='$COMMON_FLAGS' emconfigure ./configure \
        --prefix='$SYSROOT' --disable-shared --enable-static $* && emmake make -j$JOBS && emmake make install"
}
build_ogg() { autotools_lib libogg "$1"; }
build_vorbis() { autotools_lib libvorbis "$1" --disable-oggtest --disable-docs --disable-examples; }
build_freetype() {
    cmake_lib freetype "$1" -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
}
build_harfbuzz() {
    cmake_lib harfbuzz "$1" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
        -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
}
build_unibreak() {
    local source=$1 out="$BUILD/deps-build/libunibreak"
    # Its few sources (as its Makefile.am lists them) compile straight into an archive.
    rm -rf "$out" && mkdir -p "$out"
    local files
    files=$(sed -n '/^libunibreak_la_SOURCES/,/^$/p' "$source/src/Makefile.am" | tr -d '\\' |
        tr ' \t' '\n\n' | grep '\.c$')
    run_logged libunibreak bash -c "cd '$source/src' && for f in $(echo $files); do
        emcc $COMMON_FLAGS -c \$f -o '$out'/\${f%.c}.o || exit 1; done &&
        emar rcs '$SYSROOT/lib/libunibreak.a' '$out'/*.o && cp *.h '$SYSROOT/include/'"
    local version
    version=$(grep -o 'AC_INIT([^,]*, *\[\{0,1\}[0-9.]*' "$source/configure.ac" | grep -o '[0-9.]*$')
    cat >"$SYSROOT/lib/pkgconfig/libunibreak.pc" <<EOF
prefix=$SYSROOT
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: libunibreak
Description: Unicode line and word breaking
Version: $version
Libs: -L\${libdir} -lunibreak
Cflags: -I\${includedir}
EOF
}
build_sqlite() {
    local source=$1 log="$LOGS/sqlite.log" out="$BUILD/deps-build/sqlite"
    # The amalgamation is generated from the canonical sources (needs tclsh), then compiled
    # without threads (the web has one) and without WAL, whose shared-memory index the
    # browser's file systems cannot map: the browser store journals each commit instead.
    {
        rm -rf "$out" && mkdir -p "$out"
        if ! command -v tclsh >/dev/null; then apt_install tcl; fi
        (cd "$out" && "$source/configure" --disable-tcl --disable-readline >/dev/null && make sqlite3.c)
        emcc $COMMON_FLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL=1 -DSQLITE_OMIT_LOAD_EXTENSION=1 \
            -DSQLITE_DEFAULT_MEMSTATUS=0 -c "$out/sqlite3.c" -o "$out/sqlite3.o"
        emar rcs "$SYSROOT/lib/libsqlite3.a" "$out/sqlite3.o"
        cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$SYSROOT/include/"
    } >"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        echo "deps.sh: sqlite did not build (log: $log)" >&2
        exit 1
    }
}
build_sdl2() {
    cmake_lib sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}
build_sdl2_image() {
    cmake_lib sdl2_image "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_JPG=OFF \
        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SVG=ON \
        -DSDL2_DIR="$SYSROOT/lib/cmake/SDL2"
}
build_sdl2_mixer() {
    cmake_lib sdl2_mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
        -DSDL2_DIR="$SYSROOT/lib/cmake/SDL2"
}
build zlib zlib build_zlib
build libpng libpng1.6 build_png
build libogg libogg build_ogg
build libvorbis libvorbis build_vorbis
build freetype freetype build_freetype
build harfbuzz harfbuzz build_harfbuzz
build libunibreak libunibreak build_unibreak
build sqlite sqlite3 build_sqlite
build sdl2 libsdl2 build_sdl2
build sdl2_image libsdl2-image build_sdl2_image
build sdl2_mixer libsdl2-mixer build_sdl2_mixer
# The header-only libraries come from the Debian packages the native build uses, copied into
# the sysroot so the web build never reads the host's include folder.
if [ ! -f /usr/include/nlohmann/json.hpp ] || [ ! -f /usr/include/date/date.h ]; then
    apt_install nlohmann-json3-dev libhowardhinnant-date-dev
fi
for folder in nlohmann date; do
    [ -d "$SYSROOT/include/$folder" ] || cp -r "/usr/include/$folder" "$SYSROOT/include/"
done
