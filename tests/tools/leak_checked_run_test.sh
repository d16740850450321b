#!/usr/bin/env bash
# tests/support/leak_checked_run.sh runs a test binary again only when the leak checker
# itself crashed at exit, and passes every other result on unchanged: stub binaries stand
# for the test program.
#
# usage: leak_checked_run_test.sh SOURCE_DIR
set -uo pipefail

source_dir=$(cd "${1:?usage: leak_checked_run_test.sh SOURCE_DIR}" && pwd)
launcher="$source_dir/tests/support/leak_checked_run.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A stub test program that passes its tests, then fails at exit on its first FAILING_RUNS
# runs (counted in a file) with STDERR_TEXT on standard error.
make_stub() {  # make_stub NAME FAILING_RUNS STDERR_TEXT
  {
    echo '#!/bin/bash'
    echo "count=\$(cat '$scratch/$1.runs' 2>/dev/null || echo 0)"
    echo "echo \$((count + 1)) >'$scratch/$1.runs'"
    echo 'echo "[  PASSED  ] 1 test."'
    echo "if (( count < $2 )); then printf '%b' '$3' >&2; exit 1; fi"
  } >"$scratch/$1"
  chmod +x "$scratch/$1"
}

check() {  # check NAME EXPECTED_STATUS EXPECTED_RUNS
  bash "$launcher" "$scratch/$1" >"$scratch/$1.out" 2>&1
  local status=$? runs
  runs=$(cat "$scratch/$1.runs")
  if [[ $status -ne $2 || $runs -ne $3 ]]; then
    echo "FAIL: $1: status $status after $runs runs, expected $2 after $3"
    cat "$scratch/$1.out"
    failures=$((failures + 1))
  fi
}

tracer='Tracer caught signal 11: addr=0x13c8\n==1==LeakSanitizer has encountered a fatal error.\n'
leak='==1==ERROR: LeakSanitizer: detected memory leaks\nDirect leak of 8 byte(s)\n'

make_stub passes 0 ""
check passes 0 1
make_stub tracer_once 1 "$tracer"
check tracer_once 0 2
make_stub tracer_twice 2 "$tracer"
check tracer_twice 1 2
make_stub leaks 5 "$leak"
check leaks 1 1
make_stub leaks_and_tracer 5 "$leak$tracer"
check leaks_and_tracer 1 1
make_stub crashes 5 "Segmentation fault\n"
check crashes 1 1

# The repeated run keeps the sanitizer options given and leaves dynamic TLS out of the look.
options_stub="$scratch/options"
{
  echo '#!/bin/bash'
  echo "echo \"\$ASAN_OPTIONS\" >>'$scratch/options.seen'"
  echo "count=\$(wc -l <'$scratch/options.seen')"
  echo "if (( count < 2 )); then printf '%b' '$tracer' >&2; exit 1; fi"
} >"$options_stub"
chmod +x "$options_stub"
ASAN_OPTIONS=detect_leaks=1 bash "$launcher" "$options_stub" >/dev/null 2>&1
if [[ "$(sed -n 1p "$scratch/options.seen")" != "detect_leaks=1" ||
      "$(sed -n 2p "$scratch/options.seen")" != "detect_leaks=1:intercept_tls_get_addr=0" ]]; then
  echo "FAIL: options: the runs saw $(tr '\n' ' ' <"$scratch/options.seen")"
  failures=$((failures + 1))
fi

# The repeated run says so, and the program's own output still comes through.
for expected in "running again" "PASSED"; do
  grep -q "$expected" "$scratch/tracer_once.out" || {
    echo "FAIL: tracer_once: the output lacks \"$expected\""
    failures=$((failures + 1))
  }
done

if [[ $failures -ne 0 ]]; then exit 1; fi
echo "leak_checked_run: every case behaved"
