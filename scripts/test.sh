#!/usr/bin/env bash
# Builds the suite and runs every test: a release build and its Debian package,
# then the same tests under the address and undefined-behaviour sanitizers,
# the sound tests under the thread sanitizer, and each fuzz target for a few
# seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

# The sources in the layout of .clang-format, so it cannot drift.
bash scripts/format.sh --check

cmake --preset release >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# The Debian package of the release build, checked by lintian.
bash scripts/package.sh build

cmake --preset sanitizers >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The threads under the thread sanitizer: the sound tests (the audio callback) and --conjugate's workers.
cmake --preset thread >/dev/null
cmake --build --preset thread -j "$jobs"
ctest --preset thread -j "$jobs"

# Each libFuzzer target (clang) for a few seconds from its seeds.
bash scripts/fuzz.sh 5

# The web build in headless Chromium; its terminal comparison runs the release build's programs.
DRILL_BIN="$PWD/build/bin" bash tests/browser/run.sh
