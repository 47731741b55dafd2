#!/usr/bin/env bash
# Builds Stick Pad and starts it on the desktop. Until the program exists this
# starts the platform's demo window.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${STICKPAD_BUILD_DIR:-$top/build}
bash "$top/scripts/setup.sh"
cmake --build "$build" -j "$(nproc)"
if [ -x "$build/bin/stickpad" ]; then exec "$build/bin/stickpad" "$@"; fi
if [ -x "$build/bin/platform-demo" ]; then exec "$build/bin/platform-demo" "$@"; fi
echo "start: the build made neither bin/stickpad nor bin/platform-demo in $build; nothing to start" >&2
exit 1
