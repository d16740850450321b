#!/usr/bin/env bash
# install_packages.sh LABEL PACKAGE...: installs those of the Debian packages that are
# missing, for the set-up scripts (LABEL starts their messages).
#
# Does nothing, and needs no root, when they are all there. Otherwise it installs the
# missing ones with apt-get: directly when run as root, through sudo when not (sudo then
# asks for the password, once). Without root and without sudo it names the packages and
# the command to install them, and fails. It writes nothing in the checkout.
set -euo pipefail

label=$1
shift
packages=("$@")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "$label: every package is installed"
  exit 0
fi

# Another install running at the same time holds dpkg's lock; wait for it instead of
# failing at once.
apt_options=(-o DPkg::Lock::Timeout=600)

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  echo "$label: asking sudo for root to install: ${missing[*]}"
  as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
else
  echo "$label: these packages are missing: ${missing[*]}" >&2
  echo "$label: there is no sudo here; as root, run: apt-get install ${missing[*]}" >&2
    exit 1
fi

echo "$label: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get "${apt_options[@]}" update
"${as_root[@]}" apt-get "${apt_options[@]}" install -y "${missing[@]}" </dev/null
