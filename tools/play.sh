#!/usr/bin/env bash
# Plays Cradle: sets up and builds the game, then opens its window where there is a
# display, or else runs the headless demo, which writes screenshots and a trace to out/.
# Arguments are passed on to the game (e.g. --screen Baby_DressUp_Screen).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake --preset default
cmake --build --preset default

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play: opening the window (Escape closes the game)"
  exec build/cradle "$@"
fi

mkdir -p out
echo "play: no display; running the headless demo (tools/demo.script, then the baby dress-up)"
build/cradle --headless --script tools/demo.script --shots out/ --trace out/trace.jsonl "$@"
build/cradle --headless --screen Baby_DressUp_Screen --script tools/scripts/baby_dressup.script \
  --shots out/ --trace out/dressup_trace.jsonl
echo "play: screenshots in $(pwd)/out/ (demo_*.png for bedtime, dressup_*.png for the baby's"
echo "      outfits), the event traces in $(pwd)/out/trace.jsonl and out/dressup_trace.jsonl"
