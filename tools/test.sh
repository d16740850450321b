#!/usr/bin/env bash
# Builds Cradle with AddressSanitizer and UndefinedBehaviorSanitizer, compiler warnings as
# errors, and runs every test. Without a display the tests get one from Xvfb, so the
# window tests run too.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
source tools/checkout_owner.sh
run_as_checkout_owner tools/test.sh "$@"
require_writable . build-test

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  # A display without a session bus makes libdbus (which SDL uses) try to start one
  # through X11, and that leaks; the tests need no bus.
  export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}"
  exec xvfb-run -a -s "-screen 0 720x1280x24" cmake --workflow --preset test
fi
exec cmake --workflow --preset test
