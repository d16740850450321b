#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Cradle need.
#
# Does nothing, and needs no root, when they are all there. Otherwise it installs the
# missing ones with apt-get: directly when run as root, through sudo when not (sudo then
# asks for the password, once). Without root and without sudo it names the packages and
# the command to install them, and fails.
#
# It writes nothing in the checkout, so running it as root leaves no file there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libpng-dev zlib1g-dev libfreetype-dev libpugixml-dev
  libsdl2-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  xvfb xauth
  clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "setup: every package is installed"
  exit 0
fi

# Another install running at the same time holds dpkg's lock; wait for it instead of
# failing at once.
apt_options=(-o DPkg::Lock::Timeout=600)

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  echo "setup: asking sudo for root to install: ${missing[*]}"
  as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
else
  echo "setup: these packages are missing: ${missing[*]}" >&2
  echo "setup: there is no sudo here; as root, run: apt-get install ${missing[*]}" >&2
  echo "setup: (or run this script as root: it installs them and writes nothing else)" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get "${apt_options[@]}" update
"${as_root[@]}" apt-get "${apt_options[@]}" install -y "${missing[@]}" </dev/null
