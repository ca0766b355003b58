#!/usr/bin/env bash
# clang-format (the layout of .clang-format) over the project's own C++
# sources: the files git tracks (the build's generated tables are not among
# them).
#
#   bash scripts/format.sh            rewrites the files that differ
#   bash scripts/format.sh --check    changes nothing; lists the files that differ, fails if any
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1:-}" in
  --check) check=true ;;
  '') ;;
  *) echo "usage: bash scripts/format.sh [--check]" >&2; exit 2 ;;
esac

if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is missing (bash scripts/setup.sh installs it)" >&2
  exit 1
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h')

if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" clang-format -i
  exit 0
fi

differ=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || differ+=("$f")
done
if ((${#differ[@]})); then
  printf '%s\n' "${differ[@]}"
  echo "format: ${#differ[@]} of ${#files[@]} files differ from .clang-format (bash scripts/format.sh rewrites them)" >&2
  exit 1
fi
echo "format: ${#files[@]} files follow .clang-format"
