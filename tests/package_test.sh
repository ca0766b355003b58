#!/usr/bin/env bash
# Builds the Debian package, unpacks it in a scratch folder and runs each
# program's --version and its man page from there.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/pkg" >/dev/null)
deb=$(ls "$scratch"/pkg/*.deb)
# Outputs are read whole before grep: grep -q stopping early would break the pipe.
info=$(dpkg-deb -I "$deb")
grep -q 'Depends:.*libncursesw' <<<"$info"
grep -q 'Depends:.*libsdl2' <<<"$info"
dpkg -x "$deb" "$scratch/root"
for p in dalvoren articles numbers serestar; do
  out=$("$scratch/root/usr/bin/$p" --version)
  [[ $out == "$p "* ]] || { echo "$p --version said: $out"; exit 1; }
  man_page="$scratch/root/usr/share/man/man6/$p.6"
  [ -f "$man_page" ] || man_page="$man_page.gz"
  page=$(man -l "$man_page" 2>/dev/null)
  grep -q "EXIT STATUS" <<<"$page" || { echo "no man page for $p"; exit 1; }
done
echo "package ok: $(basename "$deb")"
