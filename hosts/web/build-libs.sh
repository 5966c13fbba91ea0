#!/usr/bin/env bash
# Builds the libraries the game links, as static WebAssembly libraries, from Debian's source
# packages, into build-web/prefix. Each library is built once; a stamp file marks it done and
# records the options it was built with, so that a library whose options changed is built again.
# Usage: hosts/web/build-libs.sh BUILD_WEB_DIR
set -euo pipefail
web=$(realpath -m "$1")
here=$(dirname "$(realpath "$0")")
. "$here/toolchain.sh"
src=$web/src
prefix=$WEB_PREFIX
jobs=${WEB_JOBS:-4}
mkdir -p "$src" "$prefix/lib/pkgconfig" "$web/libs"

# The unpacked source tree of a Debian source package (fetched on first use).
source_dir() {
  local pkg=$1 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$2-[0-9]*" | sort | tail -n 1)
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -qq "$pkg" >"$src/$pkg.log" 2>&1) || { cat "$src/$pkg.log" >&2; exit 1; }
    dir=$(find "$src" -maxdepth 1 -type d -name "$2-[0-9]*" | sort | tail -n 1)
  fi
  [ -n "$dir" ] || { echo "web: no source tree for $pkg" >&2; exit 1; }
  echo "$dir"
}

# True when NAME was built with the options OPTIONS. An empty stamp is from before stamps recorded
# the options; of those builds only SDL2_image's options have changed since (WebP support).
stamp_current() {
  local stamp=$prefix/.$1.done
  [ -f "$stamp" ] || return 1
  if [ -s "$stamp" ]; then [ "$(cat "$stamp")" = "$2" ]; else [ "$1" != sdl2_image ]; fi
}

# Every library is built for size: the code is sent to a phone before the game can start.
build_type=MinSizeRel

# cmake_lib NAME SOURCE_PACKAGE DIR_PREFIX [cmake options...]
# A function named configured_NAME, when there is one, runs between configuring and building.
cmake_lib() {
  local name=$1 pkg=$2 dirname=$3
  shift 3
  # The hook's text counts as an option: a changed hook builds the library again.
  local options="$build_type $* $(declare -f "configured_$name" | sha256sum | cut -c1-12)"
  stamp_current "$name" "$options" && return 0
  local dir
  dir=$(source_dir "$pkg" "$dirname")
  echo "web: building $name from $(basename "$dir")"
  rm -rf "$web/libs/$name"
  emcmake cmake -S "$dir" -B "$web/libs/$name" -G Ninja -DCMAKE_BUILD_TYPE=$build_type \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$web/libs/$name.log" 2>&1 \
    || { tail -n 40 "$web/libs/$name.log" >&2; exit 1; }
  if declare -F "configured_$name" >/dev/null; then "configured_$name" "$web/libs/$name"; fi
  cmake --build "$web/libs/$name" -j "$jobs" >>"$web/libs/$name.log" 2>&1 \
    && cmake --install "$web/libs/$name" >>"$web/libs/$name.log" 2>&1 \
    || { tail -n 40 "$web/libs/$name.log" >&2; exit 1; }
  printf '%s\n' "$options" >"$prefix/.$name.done"
}

# The static builds of the SDL2 add-on libraries install no pkg-config file; write one.
pc_file() {
  local name=$1 lib=$2 requires=$3
  cat >"$prefix/lib/pkgconfig/$name.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $name
Description: $name (static, WebAssembly)
Version: 2
Requires: $requires
Libs: -L\${libdir} -l$lib
Cflags: -I\${includedir}/SDL2
PC
}

# SDL2 with what the browser build calls: video, render (WebGL, and the software renderer for a
# browser without WebGL), audio, events, timers. No joystick, haptic, sensor or power subsystems, no
# iconv (SDL's own UTF-8 conversion suffices), no disk audio or offscreen video drivers, and none of
# the generated per-format blitters, RLE or YUV code (a conversion the renderer needs goes through
# SDL's generic blitter; the N-to-N and alpha blitters stay for the software renderer).
sdl_lean="-DSDL_LEAN_AND_MEAN=1 -DSDL_HAVE_BLIT_N=1 -DSDL_HAVE_BLIT_A=1 -DSDL_VIDEO_RENDER_SW=1"
cmake_lib sdl2 libsdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_SYSTEM_ICONV=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF \
  "-DCMAKE_C_FLAGS=$sdl_lean"

# FreeType with the font formats the game ships: TrueType and OpenType (CFF) outlines through sfnt,
# drawn by the smooth renderer, without hinting bytecode, variations, colour layers, SVG, bitmap
# strikes, Mac resource forks or compressed fonts. Its CMake build reads ftmodule.h and the options
# it generates from its build folder first.
configured_freetype() {
  local config=$1/include/freetype/config
  mkdir -p "$config"
  cat >"$config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
  local option
  for option in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_SUBPIXEL_RENDERING \
      FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK \
      FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS \
      TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_BYTECODE_INTERPRETER TT_CONFIG_OPTION_SUBPIXEL_HINTING \
      TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF AF_CONFIG_OPTION_CJK AF_CONFIG_OPTION_INDIC; do
    sed -i -E "s|^#define $option\b.*|/* #undef $option */|" "$config/ftoption.h"
  done
}
cmake_lib freetype freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# libwebp: only its decoding library (libwebpdecoder), which is all SDL2_image reads WebP with;
# the encoder and the tools are not built. No SIMD: the plain WebAssembly runs in every browser.
webp_options=(-DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF
  -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF
  -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF -DWEBP_BUILD_WEBPMUX=OFF
  -DWEBP_BUILD_EXTRAS=OFF)
if ! stamp_current libwebp "$build_type ${webp_options[*]}"; then
  dir=$(source_dir libwebp libwebp)
  echo "web: building libwebp's decoder from $(basename "$dir")"
  rm -rf "$web/libs/libwebp"
  { emcmake cmake -S "$dir" -B "$web/libs/libwebp" -G Ninja -DCMAKE_BUILD_TYPE=$build_type \
      -DBUILD_SHARED_LIBS=OFF "${webp_options[@]}" &&
    cmake --build "$web/libs/libwebp" -j "$jobs" --target webpdecoder; } >"$web/libs/libwebp.log" 2>&1 \
    || { tail -n 40 "$web/libs/libwebp.log" >&2; exit 1; }
  install -D -m 644 "$web/libs/libwebp/libwebpdecoder.a" "$prefix/lib/libwebpdecoder.a"
  install -D -m 644 -t "$prefix/include/webp" "$dir/src/webp/decode.h" "$dir/src/webp/types.h"
  printf '%s\n' "$build_type ${webp_options[*]}" >"$prefix/.libwebp.done"
  # SDL2_image links this build.
  rm -f "$prefix/.sdl2_image.done"
fi

common_sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
cmake_lib sdl2_image libsdl2-image libsdl2-image "${common_sdl[@]}" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_WEBP_SHARED=OFF \
  -Dwebp_LIBRARY="$prefix/lib/libwebpdecoder.a" -Dwebp_INCLUDE_PATH="$prefix/include" \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
pc_file SDL2_image "SDL2_image -lwebpdecoder" sdl2

cmake_lib sdl2_ttf libsdl2-ttf libsdl2-ttf "${common_sdl[@]}" -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
pc_file SDL2_ttf "SDL2_ttf -lfreetype" sdl2

cmake_lib sdl2_mixer libsdl2-mixer libsdl2-mixer "${common_sdl[@]}" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF
pc_file SDL2_mixer SDL2_mixer sdl2

cmake_lib pugixml pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF

cmake_lib nlohmann_json nlohmann-json3 nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
