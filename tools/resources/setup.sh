#!/usr/bin/env bash
# Installs what the resource generator uses (not the build or the tests, which read the
# committed files): Debian's Python with PIL, cairo and librsvg, espeak-ng, SoX, LAME and
# the fonts, and the Fluent Emoji Flat SVG set from npm into tools/.work/npm (ignored by
# git). Missing Debian packages are installed as root or through sudo; run again at any
# time, it only adds what is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work="$here/../.work/npm"

packages=(
  python3 python3-pil python3-cairo python3-gi python3-gi-cairo gir1.2-rsvg-2.0
  espeak-ng sox libsox-fmt-mp3 lame
  fonts-comfortaa fonts-dseg
)
# npm itself may come with a nodejs that is not Debian's; only ask for it when absent
command -v npm >/dev/null || packages+=(npm)
bash "$here/../install_packages.sh" setup "${packages[@]}"

# The emoji set, at the version whose licence resources/LICENSES records.
if [[ ! -f "$work/node_modules/@iconify-json/fluent-emoji-flat/icons.json" ]]; then
  mkdir -p "$work"
  (cd "$work" && npm install --no-audit --no-fund --no-save @iconify-json/fluent-emoji-flat@1.2.6)
fi
echo "setup: the resource generator has what it needs"
