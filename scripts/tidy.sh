#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the project's own sources,
# as the release build compiles them (build/compile_commands.json; the build
# is configured, and generated sources are built, first).  Fails on any
# finding.  Installs clang-tidy (scripts/setup.sh).
#
#   bash scripts/tidy.sh [FILE-REGEX]     (default: every source)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

cmake --preset release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# The files the build writes (tables from tools/) that sources include.
mapfile -t generated < <(ninja -C build -t targets rule CUSTOM_COMMAND | grep -E '\.(inc|h|cpp)$' || true)
if ((${#generated[@]})); then ninja -C build "${generated[@]}" >/dev/null; fi
filter="${1:-$PWD/(?!build)}"
# The compile commands are g++'s: clang is told not to mind its warning flags
# and given the constexpr steps the clang builds take (CMakeLists.txt).
run-clang-tidy -p build -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option \
  -extra-arg=-fconstexpr-steps=50000000 "$filter" \
  > build/tidy.log 2>&1 || status=$?
if [ "${status:-0}" -ne 0 ] || grep -q "warning:\|error:" build/tidy.log; then
  grep -E "warning:|error:" -A3 build/tidy.log | sed 's/\x1b\[[0-9;]*m//g' | head -200 >&2
  echo "tidy: findings (all in build/tidy.log)" >&2
  exit 1
fi
if [ $# -gt 0 ]; then
  echo "tidy: the sources matching $1 are clean"
else
  echo "tidy: $(grep -c '"file"' build/compile_commands.json) sources, clean"
fi
