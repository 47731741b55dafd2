#!/usr/bin/env bash
# The demo on a real X display (STICKPAD_TEST_DISPLAY, started by
# scripts/test.sh), driven with xdotool as a user would: type into the
# window, close it from the keyboard, and find the notes saved on disk and the
# window painted on the screen.
set -euo pipefail
demo=$1
display=${STICKPAD_TEST_DISPLAY:-}
if [ -z "$display" ] || ! command -v xdotool >/dev/null; then
  echo "no X display or no xdotool: skipped"
  exit 77
fi
export DISPLAY=$display
dir=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; rm -rf "$dir"; }
trap cleanup EXIT

"$demo" "$dir" &
pid=$!
timeout 20 xdotool search --sync --name '^Engine Demo$' >/dev/null || { echo "the demo's window did not appear"; exit 1; }
sleep 1
# Looked up again once the window has settled; keys go in as from the
# keyboard (XTEST) to the window that has the focus.
window=$(xdotool search --name '^Engine Demo$' | head -1)
xdotool windowfocus --sync "$window"
xdotool type --delay 30 "typed on X"
sleep 0.5

# The window is painted: its screenshot is not one flat colour.
# (Only where ImageMagick itself is installed.)
if import -version 2>/dev/null | grep -q ImageMagick && import -window "$window" "$dir/shot.png" 2>/dev/null; then
  colours=$(convert "$dir/shot.png" -format '%k' info: 2>/dev/null || true)
  case $colours in
    '' | *[!0-9]*) echo "no colour count of the screenshot: not checked" ;;
    *) [ "$colours" -gt 2 ] || { echo "the window shows $colours colours"; exit 1; } ;;
  esac
fi

xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "the demo did not end on Alt+F4"; exit 1; fi
wait "$pid" || { echo "the demo failed"; exit 1; }
pid=
saved=$(cat "$dir/demo.txt" 2>/dev/null || true)
[ "$saved" = "typed on X" ] || { echo "demo.txt holds '$saved'"; exit 1; }

# SIGTERM ends the session: the unload handler still saves what was typed.
"$demo" "$dir" &
pid=$!
timeout 20 xdotool search --sync --name '^Engine Demo$' >/dev/null || { echo "the demo did not start again"; exit 1; }
sleep 1
window=$(xdotool search --name '^Engine Demo$' | head -1)
xdotool windowfocus --sync "$window"
xdotool key End
xdotool type --delay 30 " again"
sleep 0.5
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "the demo did not end on SIGTERM"; exit 1; fi
wait "$pid" || true
pid=
saved=$(cat "$dir/demo.txt" 2>/dev/null || true)
[ "$saved" = "typed on X again" ] || { echo "after SIGTERM demo.txt holds '$saved'"; exit 1; }
echo "demo e2e: passed"
