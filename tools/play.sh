#!/usr/bin/env bash
# Plays Cradle: sets up and builds the game alone (build/cradle), then opens its window
# where there is a display, or else runs the headless demo, which writes screenshots and a
# trace to out/. Arguments are passed on to the game (e.g. --screen Baby_DressUp_Screen).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
source tools/checkout_owner.sh
run_as_checkout_owner tools/play.sh "$@"
require_writable . build out

cmake --preset default --log-level=WARNING
cmake --build --preset game

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play: opening the window (Escape closes the game)"
  exec build/cradle "$@"
fi

# The demo is the same every time: a fixed random seed and a fresh settings store (unless
# the arguments give their own), so two runs write the same files byte for byte.
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
given() {  # given OPTION ARGUMENTS...: whether the arguments set the option
  local option=$1 argument
  shift
  for argument in "$@"; do
    if [[ $argument == "$option" || $argument == "$option="* ]]; then return 0; fi
  done
  return 1
}
defaults=()
given --random-seed "$@" || defaults+=(--random-seed 1)
given --settings "$@" || defaults+=(--settings "$settings/demo.txt")

mkdir -p out
echo "play: no display; running the headless demo (tools/demo.script, then the baby dress-up)"
build/cradle --headless --script tools/demo.script --shots out/ --trace out/trace.jsonl \
  "${defaults[@]}" "$@"
build/cradle --headless --screen Baby_DressUp_Screen --script tools/scripts/baby_dressup.script \
  --shots out/ --trace out/dressup_trace.jsonl --settings "$settings/dressup.txt" --random-seed 1
echo "play: screenshots in $(pwd)/out/ (demo_*.png for bedtime, dressup_*.png for the baby's"
echo "      outfits), the event traces in $(pwd)/out/trace.jsonl and out/dressup_trace.jsonl"
