#!/usr/bin/env bash
# Installs the packages the suite needs to build and test (Debian), once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config  # compiler and build
  libncurses-dev                                # the terminal (ncursesw)
  libsdl2-dev                                   # the tones, through the audio output
  libsqlite3-dev                                # the progress history
  python3                                       # the judged-conjugation check
  libgtest-dev                                  # unit and session tests
  libvterm-dev                                  # terminal emulator for the pseudo-terminal tests
  faketime                                      # a device's clock a day behind in a pseudo-terminal test
  sox                                           # measures recorded tones in the tests
  libbenchmark-dev                              # benchmarks
  clang libclang-rt-14-dev llvm                 # fuzz targets (libFuzzer, sanitizers, symbolizer)
  clang-tidy clang-format                       # scripts/tidy.sh, scripts/format.sh
  dpkg-dev file man-db time                     # Debian package, man pages, timed benchmark
  lintian mandoc                                # checks of the package and of the man pages
)

bash "$(dirname "$0")/apt_install.sh" "${packages[@]}"
