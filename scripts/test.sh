#!/usr/bin/env bash
# Builds everything and runs every test: unit and integration tests on the
# headless backend, and the end-to-end tests on a virtual X display that this
# script starts (and stops) itself, so it needs no display of its own.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${STICKPAD_BUILD_DIR:-$top/build}
bash "$top/scripts/setup.sh"
cmake --build "$build" -j "$(nproc)"

xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if command -v Xvfb >/dev/null; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
  export STICKPAD_TEST_DISPLAY=$display
fi

cd "$build"
# The tests that use the X display share one server (its pointer, focus and
# keyboard), so they run on their own after the others, one at a time.
status=0
ctest --output-on-failure -j "$(nproc)" --timeout 300 -LE display || status=$?
ctest --output-on-failure --timeout 300 -L display || status=$?
exit $status
