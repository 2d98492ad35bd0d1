#!/usr/bin/env bash
# Installs what QEL needs (Debian 12), builds it, then runs the program or the tests.
#   ./setup.sh run    build and start the program
#   ./setup.sh test   build and run the whole test suite
#   ./setup.sh build  only build
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config
  libboost-serialization-dev libboost-iostreams-dev
  libwxgtk3.2-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils imagemagick fonts-dejavu-core locales
  openbox) # a window manager, for the window test of the program's start under one

# Locales the window tests show table numbers in: one with a decimal point
# and digit grouping, one with a decimal comma.
TEST_LOCALES=(en_US.UTF-8 de_DE.UTF-8)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# Generates each test locale that is not there yet (locale -a lists them as
# en_US.utf8).
install_locales() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  local name
  for name in "${TEST_LOCALES[@]}"; do
    local listed="${name%.UTF-8}.utf8"
    locale -a 2>/dev/null | grep -qx "$listed" && continue
    $sudo localedef -i "${name%.UTF-8}" -f UTF-8 "$name"
  done
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build
}

cmd="${1:-build}"
install_packages
install_locales
build
case "$cmd" in
  run)
    if [ -x build/qel ]; then exec build/qel "${@:2}"; else echo "build/qel is not built yet"; fi ;;
  test)
    ctest --test-dir build --output-on-failure -j"$(nproc)" ;;
  build) ;;
  *) echo "usage: $0 [run|test|build]" >&2; exit 2 ;;
esac
