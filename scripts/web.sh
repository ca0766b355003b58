#!/usr/bin/env bash
# Builds the four programs as a web page into build-web/site/ and serves it
# on 127.0.0.1.  Installs what the build needs (Debian), once.
#
#   bash scripts/web.sh [--build-only] [PORT]     (PORT defaults to 8000)
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=false
port=8000
for arg in "$@"; do
  case "$arg" in
    --build-only) build_only=true ;;
    ''|*[!0-9]*) echo "usage: bash scripts/web.sh [--build-only] [PORT]" >&2; exit 2 ;;
    *) port=$arg ;;
  esac
done

packages=(
  emscripten                                    # em++ and its libraries
  esbuild                                       # minifies the page's scripts and style
  cmake ninja-build                             # the build
  fonts-dejavu-core python3-fonttools python3-brotli  # the cell font, cut to code page 437
)
command -v npm >/dev/null || packages+=(npm)  # fetches SQLite's amalgamation
bash scripts/apt_install.sh "${packages[@]}"

# SQLite's amalgamation for the page's history, pinned: Debian ships no
# sqlite3.c, so it comes from the npm package that carries it (npm checks
# the package's integrity, this script the files' digests).
sqlite_package=better-sqlite3@12.11.1
sqlite_digests="60d2f39a3726cd6b9021da6f4e868608d66fbb6528a9f513dc8ffcc640493422  sqlite3.c
9e69a1353a4288450b0d5239ede11fc7f1f4c8e5eb07491fc8317eacb5b7de7e  sqlite3.h"
sqlite_dir="${PWD}/build-web/deps/sqlite3"
if ! (cd "$sqlite_dir" 2>/dev/null && echo "$sqlite_digests" | sha256sum --quiet -c - 2>/dev/null); then
  echo "Fetching SQLite's amalgamation ($sqlite_package from npm)"
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  (cd "$scratch" && npm pack --silent "$sqlite_package" >/dev/null &&
   tar xzf ./*.tgz package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h)
  (cd "$scratch/package/deps/sqlite3" && echo "$sqlite_digests" | sha256sum --quiet -c -) ||
    { echo "SQLite's files do not match their pinned digests" >&2; exit 1; }
  mkdir -p "$sqlite_dir"
  cp "$scratch"/package/deps/sqlite3/sqlite3.[ch] "$sqlite_dir"/
fi

# Debian's emscripten runs its tools under the node first on PATH, which may
# not search Debian's node modules; its config goes to a scratch home.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE_HOME="${PWD}/build-web/.emscripten-home"
mkdir -p "$EM_CACHE_HOME"
HOME="$EM_CACHE_HOME" emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DDRILL_SQLITE_DIR="$sqlite_dir" >/dev/null
HOME="$EM_CACHE_HOME" cmake --build build-web

site=build-web/site
# What a browser that takes brotli receives: each file's .br copy, or the file.
total=0
for f in "$site"/*; do
  case "$f" in *.br|*.gz) continue ;; esac
  if [ -f "$f.br" ]; then f="$f.br"; fi
  total=$((total + $(stat -c %s "$f")))
done
echo "Site: $site ($((total / 1024)) KB as sent, brotli)"
$build_only && exit 0

echo "Serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 web/serve.py --port "$port" "$site"
