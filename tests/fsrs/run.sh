#!/usr/bin/env bash
# The review schedule's FSRS against ts-fsrs: installs the pinned package
# (npm ci, once) and compares.  FSRS_CASES: the built fsrs_cases.  Exits 77
# (skipped) without Node.js or npm.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
command -v node >/dev/null && command -v npm >/dev/null || { echo "no Node.js: skipped"; exit 77; }
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
"$FSRS_CASES" | node check.js
