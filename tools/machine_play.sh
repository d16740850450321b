#!/usr/bin/env bash
# The long machine-play run, under AddressSanitizer and UndefinedBehaviorSanitizer:
# autoplay of the whole story for SEEDS seeds (default 100), then TOUCHES random touches
# (default 1,000,000) shared out over every screen. Prints one line per run and a summary;
# status 1 when any run failed (its output is kept in build-test/machine_play/).
#   bash tools/machine_play.sh            # 100 seeds, 1,000,000 touches
#   bash tools/machine_play.sh 10 100000  # a shorter one
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-100}"
touches="${2:-1000000}"
jobs="${JOBS:-$(nproc)}"

cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs" --target cradle >/dev/null
logs=build-test/machine_play
rm -rf "$logs"
mkdir -p "$logs"
export LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy

screens=(LevelScreen MomEating_Screen Shopping_Screen DressUp_Screen Hospital_Screen
         BabyCare_Screen BabyBath_Screen Baby_DressUp_Screen Baby_Sleeping_Screen)
per_screen=$(( (touches + ${#screens[@]} - 1) / ${#screens[@]} ))
# Each monkey run makes at most 20,000 touches, so the runs spread over the cores.
chunk=20000

runs=()
for seed in $(seq 1 "$seeds"); do runs+=("autoplay $seed"); done
for screen in "${screens[@]}"; do
  left=$per_screen seed=1
  while (( left > 0 )); do
    n=$(( left < chunk ? left : chunk ))
    runs+=("monkey $screen $n $seed")
    left=$(( left - n )) seed=$(( seed + 1 ))
  done
done

play() {
  set -- $1
  local name args
  if [[ $1 == autoplay ]]; then
    name="autoplay-seed$2"; args=(--autoplay --random-seed "$2")
  else
    name="monkey-$2-seed$4"; args=(--monkey "$3" --screen "$2" --random-seed "$4")
  fi
  local settings
  settings=$(mktemp)
  rm -f "$settings"
  if build-test/cradle --headless "${args[@]}" --settings "$settings" >"$logs/$name.log" 2>&1; then
    echo "ok   $name"
    rm -f "$logs/$name.log"
  else
    echo "FAIL $name (see $logs/$name.log)"
  fi
  rm -f "$settings" "$settings".*.tmp
}
export -f play
export logs

start=$(date +%s)
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -I{} bash -c 'play "{}"' | tee "$logs/summary.txt"
failed=$(grep -c '^FAIL' "$logs/summary.txt" || true)
echo "machine play: ${#runs[@]} runs ($seeds autoplay seeds, $touches monkey touches over ${#screens[@]} screens), $failed failed, $(( $(date +%s) - start )) s"
[[ $failed -eq 0 ]]
