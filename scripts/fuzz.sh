#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the fuzz preset, in build-fuzz/)
# and runs each for SECONDS (default 5), starting from its seeds in
# fuzz/corpus/NAME/.  Inputs the fuzzer finds go to build-fuzz/corpus/NAME/,
# a failing input to build-fuzz/artifacts/.  Installs clang (scripts/setup.sh).
#
#   bash scripts/fuzz.sh [SECONDS] [NAME...]     (NAME: key_decoder, verb_entry, spell, stats, wav_header)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=5
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
names=("$@")
if ((${#names[@]} == 0)); then
  names=()
  for d in fuzz/corpus/*/; do names+=("$(basename "$d")"); done
fi

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mkdir -p build-fuzz/artifacts
status=0
for name in "${names[@]}"; do
  fuzzer="build-fuzz/fuzz/${name}_fuzzer"
  seeds="fuzz/corpus/$name"
  if [ ! -x "$fuzzer" ] || [ ! -d "$seeds" ]; then
    echo "fuzz: no fuzzer named $name" >&2
    exit 2
  fi
  corpus="build-fuzz/corpus/$name"
  log="build-fuzz/$name.log"
  mkdir -p "$corpus"
  if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="build-fuzz/artifacts/$name-" "$corpus" "$seeds" >"$log" 2>&1; then
    echo "fuzz $name: $(grep -Eo '#[0-9]+' "$log" | tail -1 | tr -d '#') runs in ${seconds}s, clean"
  else
    echo "fuzz $name: FAILED (log: $log)" >&2
    tail -40 "$log" >&2
    status=1
  fi
done
exit $status
