#!/usr/bin/env bash
# Builds the suite and runs every test: a release build and its Debian package,
# then the same tests under the address and undefined-behaviour sanitizers,
# the sound tests under the thread sanitizer, and each fuzz target for a few
# seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

# The sources in the layout of .clang-format, so it cannot drift (first, before the
# builds; ctest runs the same check as the test "format").
bash scripts/format.sh --check

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
# The Debian package of the release build, checked by lintian.
bash scripts/package.sh build

# The sanitizers' options are the test preset's.
cmake --preset sanitizers >/dev/null
cmake --build --preset sanitizers -j "$jobs"
ctest --preset sanitizers -j "$jobs"

# The threads under the thread sanitizer: the sound tests (the audio callback) and --conjugate's workers.
cmake --preset thread >/dev/null
cmake --build --preset thread -j "$jobs"
ctest --preset thread -j "$jobs"

# Each libFuzzer target (clang) for a few seconds from its seeds.
bash scripts/fuzz.sh 5

# The web build in headless Chromium; its terminal comparison runs the release build's programs.
DRILL_BIN="$PWD/build/bin" bash tests/browser/run.sh
