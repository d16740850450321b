#!/usr/bin/env bash
# Serves the browser build (build-web/, made by `cmake --preset web && cmake --build
# --preset web`) on this machine only, for a person to try in a browser:
#   bash tools/serve-web.sh [PORT]      then open http://127.0.0.1:PORT/ (default 8060)
# Query options: ?script=baby_sleep.script&screen=Baby_Sleeping_Screen (see
# web/cradle-page.js).
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8060}
if [[ ! -f build-web/cradle.js ]]; then
  echo "serve-web: no build-web/cradle.js; build it first:" >&2
  echo "  cmake --preset web && cmake --build --preset web" >&2
  exit 1
fi
echo "serve-web: http://127.0.0.1:$port/ (Ctrl-C ends)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
