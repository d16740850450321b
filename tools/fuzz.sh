#!/usr/bin/env bash
# Fuzzes every parser of outside input with clang's libFuzzer (particle files with their
# embedded pictures, PNG headers and pictures, PNG rows against libpng's decoding, scripts,
# options, the settings file), each
# for SECONDS (default 30), from seed corpora made of the resources and example scripts.
# Stops with status 1 at the first crash, leaving the input in build-fuzz/findings/.
#   bash tools/fuzz.sh          # 30 s each
#   bash tools/fuzz.sh 600      # the long run: 10 minutes each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null

work=build-fuzz/corpora
findings=build-fuzz/findings
mkdir -p "$findings"
seed() {  # seed NAME FILES...: a fresh copy of the seeds, plus what earlier runs found
  local name=$1
  shift
  mkdir -p "$work/$name"
  cp -n "$@" "$work/$name/" 2>/dev/null || true
}
seed particle_plist resources/*.plist
seed png $(ls -S resources/*.png | tail -20)
seed script tools/*.script tools/scripts/*.script
mkdir -p "$work/png_rows"
printf '\x03\x02\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x04\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c' >"$work/png_rows/seed1"
mkdir -p "$work/options" "$work/settings"
printf -- '--headless\0--script\0demo.script\0--window\0720x1600' >"$work/options/seed1"
printf -- '--random-seed\0007\0--max-seconds\0002.5\0--screen\0LevelScreen' >"$work/options/seed2"
printf '# cradle settings 1\nsound_1 = int 5\nSoundOn = bool true\n' >"$work/settings/seed1"

status=0
for target in particle_plist png png_rows script options settings; do
  echo "fuzz: $target for ${seconds} s"
  if ! build-fuzz/fuzz/${target}_fuzz -max_total_time="$seconds" -print_final_stats=0 \
      -artifact_prefix="$findings/${target}-" "$work/$target" >"$findings/$target.log" 2>&1; then
    echo "fuzz: $target crashed; see $findings/$target.log and $findings/${target}-*" >&2
    tail -30 "$findings/$target.log" >&2
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "fuzz: no crash in 6 targets, ${seconds} s each"
exit $status
