#!/usr/bin/env bash
# Builds Stick Pad (only the program and what it loads), refreshes its program
# folder (app/ in the checkout unless the build was configured with another
# STICKPAD_APP_DIR) and starts it there, with that folder as its current
# directory: the notes and stickpad.ini live beside the program. Refreshing
# copies the program's own files only; notes and settings stay.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${STICKPAD_BUILD_DIR:-$top/build}
bash "$top/scripts/setup.sh"
cmake --build "$build" -j "$(nproc)" --target stickpad_app
app=$(sed -n 's/^STICKPAD_APP_DIR:PATH=//p' "$build/CMakeCache.txt")
app=${app:-$top/app}
if [ ! -x "$app/stickpad" ]; then
  echo "start: the build put no stickpad into $app; nothing to start" >&2
  exit 1
fi
cd "$app"
exec ./stickpad "$@"
