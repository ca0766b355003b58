#!/usr/bin/env bash
# Builds the web site and runs the browser tests in headless Chromium.
# Installs what they need (Debian's Chromium and tmux, puppeteer-core from
# npm without a browser download), once.  The terminal comparison uses the
# native programs in DRILL_BIN (default build/bin) and is skipped without them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"

bash ../../scripts/apt_install.sh chromium tmux

bash ../../scripts/web.sh --build-only

if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi

node --test ./*.test.js
