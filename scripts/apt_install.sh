#!/usr/bin/env bash
# Installs those of the Debian packages named that are not installed yet,
# with apt-get (as root, or through sudo); does nothing when all are.  The
# scripts that need packages call it with their list.
#
#   bash scripts/apt_install.sh PACKAGE...
set -euo pipefail

missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# Another apt run holding the lock is waited for, not failed on.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${wait_for_lock[@]}" update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
