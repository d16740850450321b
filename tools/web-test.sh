#!/usr/bin/env bash
# The browser test: builds the web preset (build-web/) and plays it in headless Chromium
# against the native headless game (web/test/browser_test.mjs).
#   bash tools/web-test.sh [NATIVE_CRADLE]     (default: build-test/cradle, else build/cradle)
# Exit status 0 passed, 1 failed, 77 skipped: the web tool chain (tools/setup-web.sh) is not
# all there. Under CI (CI=true) a missing tool chain fails instead: CI installs it.
set -euo pipefail
cd "$(dirname "$0")/.."

native=${1:-}
if [[ -z "$native" ]]; then
  native=build-test/cradle
  [[ -x "$native" ]] || native=build/cradle
fi

missing=()
command -v emcc >/dev/null || missing+=("emscripten (emcc)")
command -v node >/dev/null || missing+=("node")
command -v chromium >/dev/null || command -v chromium-browser >/dev/null || missing+=("chromium")
[[ -d web/node_modules/playwright-core ]] || missing+=("playwright-core (web/node_modules)")
for source in zlib libpng1.6 freetype pugixml; do
  [[ -f ".cache/web-deps/$source/.unpacked" ]] || missing+=("the $source sources (.cache/web-deps)")
done
[[ -x "$native" ]] || missing+=("the native game ($native)")
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "web-test: skipped: missing ${missing[*]} (tools/setup-web.sh installs the web tool chain, as root for its packages; the test preset builds the native game)"
  [[ "${CI:-}" == true ]] && { echo "web-test: CI installs the web tool chain; this is a failure" >&2; exit 1; }
  exit 77
fi

jobs=${CRADLE_WEB_JOBS:-4}
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
out=${CRADLE_WEB_TEST_OUT:-out/web-test}
exec node web/test/browser_test.mjs --cradle "$native" --page build-web --out "$out"
