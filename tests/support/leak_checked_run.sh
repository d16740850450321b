#!/usr/bin/env bash
# Runs one test binary of the sanitizer build, as CTest's launcher.
#
# The leak checker looks at the process at exit by stopping every thread (the GL driver keeps
# a few of its own) from a tracer thread. Now and then that tracer itself crashes: it prints
# "Tracer caught signal 11" and "LeakSanitizer has encountered a fatal error" and the process
# fails although every test passed and nothing was checked. That is a fault of the tool, not
# a finding, so such a run is run once more, and the second run's result is the result. The
# crash comes from the tracer reading the dynamic TLS blocks it recorded for the main thread:
# one of them is garbage (its verbose log shows a block such as "DTLS 12 at 0xee3-..." just
# before the crash), and which test meets it shifts with the binary's layout, so a plain rerun
# can crash the same way. The rerun therefore leaves dynamic TLS out of the look
# (intercept_tls_get_addr=0): the heap, the stacks, static TLS and globals are still checked.
# Any other failure, a leak report included, is passed on as it is.
set -u
out=$(mktemp "${TMPDIR:-/tmp}/cradle-test-out.XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/cradle-test-err.XXXXXX")
trap 'rm -f "$out" "$err"' EXIT

"$@" >"$out" 2>"$err"
status=$?
if [[ $status -ne 0 ]] && grep -q "Tracer caught signal" "$err" &&
    grep -q "LeakSanitizer has encountered a fatal error" "$err" &&
    ! grep -q "LeakSanitizer: detected memory leaks" "$err"; then
  cat "$out"
  cat "$err" >&2
  echo "leak_checked_run: the leak checker crashed at exit (not a leak); running again" >&2
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0" "$@" >"$out" 2>"$err"
  status=$?
fi
cat "$out"
cat "$err" >&2
exit $status
