#!/usr/bin/env bash
# Builds everything and runs every test: unit and integration tests on the
# headless backend, and the end-to-end tests on a virtual X display that this
# script starts (and stops) itself, so it needs no display of its own. Then it
# builds the tree again with AddressSanitizer and UndefinedBehaviorSanitizer
# in a second folder (scripts/test-sanitized.sh) and runs the whole suite
# there too, the display tests included.
#
# STICKPAD_TEST_SANITIZED=0 leaves the sanitized half out (a quick local run;
# CI always runs both halves).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${STICKPAD_BUILD_DIR:-$top/build}
bash "$top/scripts/setup.sh"
cmake --build "$build" -j "$(nproc)"

xvfb_pid=
fd_file=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$fd_file" ] && rm -f "$fd_file"
}
trap cleanup EXIT
# A display of our own, with no window manager on it (the tests that need one
# start their own on a display of their own). Xvfb picks a free number and
# writes it to the descriptor it is given.
if command -v Xvfb >/dev/null; then
  fd_file=$(mktemp)
  # -noreset: the server stays up between clients, as a desktop's does (a reset
  # refuses the next test's connection for a moment).
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fd_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  number=
  for _ in $(seq 100); do
    number=$(tr -dc '0-9' <"$fd_file")
    [ -n "$number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$number" ] || ! xdpyinfo -display ":$number" >/dev/null 2>&1; then
    echo "test: the virtual X display (Xvfb) did not start" >&2
    exit 1
  fi
  export STICKPAD_TEST_DISPLAY=:$number
else
  echo "test: Xvfb is not installed; the display tests will be skipped" >&2
fi

cd "$build"
# The tests that use the X display share one server (its pointer, focus and
# keyboard), so they run on their own after the others, one at a time.
status=0
ctest --output-on-failure -j "$(nproc)" --timeout 300 -LE display || status=$?
ctest --output-on-failure --timeout 300 -L display || status=$?

if [ "${STICKPAD_TEST_SANITIZED:-1}" != 0 ]; then
  # The sanitized half runs even when the first failed: its findings are
  # worth having in the same run.
  STICKPAD_JOBS=${STICKPAD_JOBS:-$(nproc)} bash "$top/scripts/test-sanitized.sh" || status=$?
fi
exit $status
