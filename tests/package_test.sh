#!/usr/bin/env bash
# Builds the Debian package, checks its control fields and layout, unpacks it
# in a scratch root and runs each program's --version and --help and reads its
# man page from there; then checks that cmake --install under another prefix
# gives the same files.  Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/pkg" >/dev/null)
deb=$(ls "$scratch"/pkg/*.deb)
# Outputs are read whole before grep: grep -q stopping early would break the pipe.
field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
# The programs cannot start without these; SDL2 is loaded at run time, only
# for sound, and they run silent without it: a recommendation, not a need.
for lib in libc6 libncursesw6 libsqlite3-0; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
! grep -qi sdl <<<"$depends" || fail "SDL2 in Depends: $depends"
grep -q '^libsdl2-2.0-0$' <<<"$(field Recommends)" || fail "Recommends: $(field Recommends)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
version=$(field Version)

dpkg -x "$deb" "$scratch/root"
root=$scratch/root
for f in usr/share/doc/spanish-drills/copyright usr/share/doc/spanish-drills/changelog.gz; do
  [ -f "$root/$f" ] || fail "no $f"
done
# The copyright file carries LICENSE's notice and text (indented, "." for a blank line).
src=$(dirname "$0")/..
copyright=$root/usr/share/doc/spanish-drills/copyright
grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$src/LICENSE")" "$copyright" ||
  fail "the copyright notice differs from LICENSE's"
diff <(tail -n +5 "$src/LICENSE") <(awk '/^License: Expat$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' "$copyright" |
  sed 's/^ //; s/^\.$//') ||
  fail "the copyright file's licence text differs from LICENSE"
zcat "$root/usr/share/doc/spanish-drills/changelog.gz" | sed -n 1p | grep -q "^spanish-drills ($version)" ||
  fail "the changelog's first entry is not $version"
for p in dalvoren articles numbers serestar; do
  bin=$root/usr/games/$p
  readelf -d "$bin" >"$scratch/dynamic"
  ! grep -i 'NEEDED.*sdl' "$scratch/dynamic" || fail "$p links SDL2 at load time"
  grep -q 'BIND_NOW' "$scratch/dynamic" || fail "$p is not linked with -z now"
  [[ $(file -b "$bin") == *", stripped"* ]] || fail "$p is not stripped"
  out=$("$bin" --version) || fail "$p --version failed"
  [ "$out" = "$p $version" ] || fail "$p --version said: $out"
  out=$("$bin" --help) || fail "$p --help failed"
  grep -q "$p" <<<"$out" || fail "$p --help said: $out"
  page=$root/usr/share/man/man6/$p.6.gz
  [ -f "$page" ] || fail "no man page for $p"
  # The date and the version on the page's title line, and nothing mandoc warns of.
  zcat "$page" | sed -n 1p | grep -q "^\.TH ${p^^} 6 [0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\} \"spanish-drills $version\"" ||
    fail "$p.6 title line: $(zcat "$page" | sed -n 1p)"
  lint=$(zcat "$page" | mandoc -T lint -W warning 2>&1) || fail "mandoc on $p.6: $lint"
  text=$(man -l "$page" 2>/dev/null)
  grep -q "EXIT STATUS" <<<"$text" || fail "$p.6 does not render"
done

# cmake --install lays out the same files under any prefix.
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
diff <(cd "$root/usr" && find . ! -type d | sort) <(cd "$scratch/prefix" && find . ! -type d | sort) ||
  fail "cmake --install and the package differ"
echo "package ok: $(basename "$deb")"
