#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Cradle need.
#
# Does nothing, and needs no root, when they are all there; otherwise installs the missing
# ones, as root or through sudo (tools/install_packages.sh). It writes nothing in the
# checkout, so running it as root leaves no file there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libpng-dev zlib1g-dev libdeflate-dev libfreetype-dev libpugixml-dev
  libsdl2-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  xvfb xauth
  clang libclang-rt-14-dev
)

here=${BASH_SOURCE%/*}
[[ $here == "${BASH_SOURCE[0]}" ]] && here=.
exec bash "$here/install_packages.sh" setup "${packages[@]}"
