#!/usr/bin/env bash
# Installs what the browser build and its test need: Debian's emscripten, chromium and
# Node.js (npm's playwright-core drives that chromium; it downloads no browser), and the
# sources of the C libraries the game links (zlib, libpng, FreeType, pugixml), taken from
# Debian's source packages into .cache/web-deps/ because emscripten's own ports would be
# downloaded from elsewhere. Safe to run again: what is there already is kept.
#
# Missing Debian packages are installed as root or through sudo (tools/install_packages.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

deps=.cache/web-deps
packages=(emscripten chromium)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
bash tools/install_packages.sh setup-web "${packages[@]}"

# The library sources: one folder each, unpacked from Debian's original tarballs. A private
# apt configuration lists the source archive, so the machine's own apt set-up is untouched.
want=(zlib libpng1.6 freetype pugixml)
need=()
for source in "${want[@]}"; do
  [[ -f "$deps/$source/.unpacked" ]] || need+=("$source")
done
if [[ ${#need[@]} -gt 0 ]]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial" "$work/download"
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  cat >"$work/parts/sources.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$work/parts"
               -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o "Debug::NoLocking=1"
               -o "APT::Sandbox::User=$(id -un)")
  echo "setup-web: fetching the sources of ${need[*]}"
  apt-get "${apt_options[@]}" update -qq
  (cd "$work/download" && apt-get "${apt_options[@]}" source --download-only -qq "${need[@]}")
  for source in "${need[@]}"; do
    tarball=$(ls "$work/download/${source}_"*.orig.tar.* | grep -v -- '-ft2' | grep -v '\.asc$' | head -1)
    rm -rf "${deps:?}/$source"
    mkdir -p "$deps/$source"
    tar -xf "$tarball" -C "$deps/$source" --strip-components=1
    touch "$deps/$source/.unpacked"
  done
fi

# playwright-core and the rest of the test's npm packages, as the lock file gives them.
if [[ -f web/package-lock.json ]]; then
  if [[ ! -d web/node_modules ]] || [[ web/package-lock.json -nt web/node_modules ]]; then
    (cd web && npm ci --no-audit --no-fund)
  fi
fi
echo "setup-web: ready"
