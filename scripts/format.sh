#!/usr/bin/env bash
# clang-format 14 (the layout of .clang-format) over the project's own C++
# sources: the files git tracks or would track (the build's generated
# tables are not among them).  Another major version lays some lines out
# differently, so it is refused.  CTest runs the check as the test "format".
#
#   bash scripts/format.sh            rewrites the files that differ
#   bash scripts/format.sh --check    changes nothing; lists the files that differ, fails if any
#
# CLANG_FORMAT names the program; by default clang-format-14, else clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1:-}" in
  --check) check=true ;;
  '') ;;
  *) echo "usage: bash scripts/format.sh [--check]" >&2; exit 2 ;;
esac

format=${CLANG_FORMAT:-}
if [[ -z $format ]]; then
  format=$(command -v clang-format-14 || command -v clang-format || true)
fi
if [[ -z $format ]] || ! command -v "$format" >/dev/null; then
  echo "format: clang-format 14 is missing (bash scripts/setup.sh installs it)" >&2
  exit 1
fi
version=$("$format" --version | head -n 1)
if [[ ! $version =~ version\ 14\. ]]; then
  echo "format: $format is not clang-format 14 ($version); set CLANG_FORMAT to a clang-format 14" >&2
  exit 1
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # (a file deleted but not yet committed is left out)
  mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' |
    while IFS= read -r f; do [[ -f $f ]] && printf '%s\n' "$f"; done)
else  # a source tree without git: every source outside the build folders
  mapfile -t files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print |
    sed 's|^\./||' | sort)
fi

if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" "$format" -i
  exit 0
fi

mapfile -t differ < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -I{} sh -c '"$0" --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' "$format" {} |
  sort)
if ((${#differ[@]})); then
  printf '%s\n' "${differ[@]}"
  echo "format: ${#differ[@]} of ${#files[@]} files differ from .clang-format (bash scripts/format.sh rewrites them)" >&2
  exit 1
fi
echo "format: ${#files[@]} files follow .clang-format"
