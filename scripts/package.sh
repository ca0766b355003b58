#!/usr/bin/env bash
# Builds the Debian package from a release build and checks it with lintian:
#   bash scripts/package.sh [BUILD_DIR] [CMAKE_ARGS...]
# e.g. bash scripts/package.sh build -DDRILL_MAINTAINER="Your Name <you@example.net>"
# The package is written to BUILD_DIR/package/ (BUILD_DIR is build/ by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/package/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/*.deb)
# Lintian says it would rather not run as root; that line is no finding.
lintian --fail-on error,warning --display-info "$deb" 2> >(grep -v 'running with root privileges' >&2)
echo "$deb"
