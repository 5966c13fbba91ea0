# Sourced by the web build scripts: points Debian's emscripten at a writable copy of its cache
# and at the libraries built under build-web/. Expects $web (the build-web directory).
# Debian ships the cache read-only and frozen; a frozen cache refuses to build the system
# libraries a link needs, so a writable copy is used and the freeze switched off (an empty
# value: any non-empty one, even "0", still counts as frozen).
if [ ! -d "$web/emcache/sysroot" ]; then
  mkdir -p "$web"
  rm -rf "$web/emcache.tmp"
  cp -a /usr/share/emscripten/cache "$web/emcache.tmp"
  rm -f "$web/emcache.tmp/cache.lock"
  mv "$web/emcache.tmp" "$web/emcache"
fi
export EM_CACHE="$web/emcache"
export EM_FROZEN_CACHE=""
# The link step runs emscripten's JavaScript tools, which need Debian's acorn; a nodejs not
# from Debian does not look in Debian's folder of node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export WEB_PREFIX="$web/prefix"
export EM_PKG_CONFIG_PATH="$WEB_PREFIX/lib/pkgconfig"
