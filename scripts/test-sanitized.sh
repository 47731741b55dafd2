#!/usr/bin/env bash
# Builds the tree with AddressSanitizer and UndefinedBehaviorSanitizer in its
# own folder (build-asan) and runs every test there. A leak, a bad access or
# undefined behaviour fails the test that meets it. Leaks inside the system's
# own libraries (fontconfig, dbus, the X and SDL stacks) are not ours and are
# listed in tests/sanitizers/lsan.supp.
#
#   scripts/test-sanitized.sh            # every test but those of the X display
#   scripts/test-sanitized.sh -R Edit    # further arguments go to ctest
#
# STICKPAD_ASAN_BUILD_DIR chooses the folder, STICKPAD_JOBS the parallel jobs.
# With STICKPAD_TEST_DISPLAY set to an X display, the display tests run too,
# one at a time, after the others (but for the two on the Wayland driver,
# see below).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${STICKPAD_ASAN_BUILD_DIR:-$top/build-asan}
jobs=${STICKPAD_JOBS:-4}

STICKPAD_BUILD_DIR=$build bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$build" -DSTICKPAD_SANITIZE=address,undefined -DSTICKPAD_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

# Full stacks for every allocation (fast_unwind_on_malloc=0): the system's
# libraries are built without frame pointers, and a suppression can only
# name the outside entry under which a leak happened when the stack reaches
# it. It makes the run about half as slow again.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$top/tests/sanitizers/lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cd "$build"
status=0
ctest --output-on-failure -j "$jobs" --timeout 600 -LE display "$@" || status=$?
if [ -n "${STICKPAD_TEST_DISPLAY:-}" ]; then
  # The SDL backend's tests on the Wayland driver (under weston) run only in
  # the ordinary build: there SDL presents through Mesa's GL, whose llvmpipe
  # JIT allocates while holding the unwinder's lock, so the full-stack
  # unwinding above deadlocks the test, and with softpipe instead Mesa's
  # own blocks are reported as leaks. Neither is code of ours.
  ctest --output-on-failure --timeout 600 -L display -E '/Wayland' "$@" || status=$?
fi
exit $status
