# Helpers for the end-to-end tests of Stick Pad on a real X display, sourced
# by the test scripts. A test makes a program folder of its own (an install
# into a temporary folder), starts the program there with that folder as its
# current directory, drives it with xdotool as a person would and reads back
# what it wrote to disk, what the X server knows of its window, and what the
# screen shows.
#
# The display is either the shared one that STICKPAD_TEST_DISPLAY names (no
# window manager: nothing focuses a window but the test) or one of the test's
# own with openbox on it. Without the display a test can use it answers 77,
# which CTest counts as skipped.
#
# Places on the window: the program draws its own frame (4 pixels) and
# caption (18), so the client area starts 4 pixels in and 22 down. The tool
# bar is one row of 25-pixel buttons at the top of the client area; a list
# row is 13 pixels high, under the tool bar and the list's 1-pixel border.

set -euo pipefail

SP_BORDER=4
SP_CAPTION=22
SP_BUTTON=25
SP_ROW=13

sp_tmp=$(mktemp -d)
sp_xvfb_pid=
sp_wm_pid=
sp_pid=
sp_window=
sp_mode=bare
sp_helper_pids=()

sp_cleanup() {
  local status=$?
  if [ -n "$sp_pid" ] && kill -0 "$sp_pid" 2>/dev/null; then kill -KILL "$sp_pid" 2>/dev/null || true; fi
  for helper in "${sp_helper_pids[@]}"; do kill "$helper" 2>/dev/null || true; done
  if [ -n "$sp_wm_pid" ]; then kill "$sp_wm_pid" 2>/dev/null || true; fi
  if [ -n "$sp_xvfb_pid" ]; then kill "$sp_xvfb_pid" 2>/dev/null || true; fi
  if [ $status -ne 0 ] && [ $status -ne 77 ] && [ -n "${SP_KEEP_ON_FAILURE:-}" ]; then
    echo "kept $sp_tmp" >&2
  else
    rm -rf "$sp_tmp"
  fi
  exit $status
}
trap sp_cleanup EXIT

sp_fail() {
  echo "FAIL: $*" >&2
  if [ -n "$sp_pid" ]; then
    if kill -0 "$sp_pid" 2>/dev/null; then
      echo "Stick Pad still runs" >&2
    else
      local status=0
      wait "$sp_pid" || status=$?
      echo "Stick Pad has ended with status $status" >&2
    fi
  fi
  [ -s "$sp_tmp/stderr" ] && sed 's/^/stickpad: /' "$sp_tmp/stderr" >&2
  if [ -n "${sp_out:-}" ] && [ -n "$DISPLAY" ]; then
    import -window root "$sp_out/failure-$(basename "$0" .sh)-$sp_mode.png" 2>/dev/null || true
  fi
  exit 1
}
sp_skip() { echo "SKIP: $*"; exit 77; }

# sp_display bare|openbox: the shared display, or a display of our own with
# a window manager on it.
sp_display() {
  sp_mode=$1
  command -v xdotool >/dev/null || sp_skip "xdotool is not installed"
  if [ "$sp_mode" = bare ]; then
    [ -n "${STICKPAD_TEST_DISPLAY:-}" ] || sp_skip "STICKPAD_TEST_DISPLAY names no X display"
    export DISPLAY=$STICKPAD_TEST_DISPLAY
    xdpyinfo >/dev/null 2>&1 || sp_skip "the display $DISPLAY does not answer"
    return
  fi
  command -v Xvfb >/dev/null || sp_skip "Xvfb is not installed"
  command -v openbox >/dev/null || sp_skip "openbox is not installed"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$sp_tmp/display" >/dev/null 2>&1 &
  sp_xvfb_pid=$!
  # The waits below are long for a loaded machine; a server or window manager
  # that is ready sooner ends them at once.
  for _ in $(seq 400); do [ -s "$sp_tmp/display" ] && break; sleep 0.05; done
  [ -s "$sp_tmp/display" ] || sp_fail "Xvfb named no display"
  export DISPLAY=:$(tr -d '\n' <"$sp_tmp/display")
  openbox --sm-disable >/dev/null 2>&1 &
  sp_wm_pid=$!
  # openbox is ready once it names its check window on the root.
  for _ in $(seq 800); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
    sleep 0.05
  done
  sp_fail "openbox did not start on $DISPLAY"
}

# sp_folder CMAKE BUILD_DIR: the program folder of this test, installed.
sp_folder() {
  sp_app="$sp_tmp/Stick Pad"
  "$1" --install "$2" --prefix "$sp_app" --component stickpad >/dev/null || sp_fail "could not install into $sp_app"
}

# sp_start: the program in its folder; waits for its main window. The wait
# is long: a start under the sanitizers on a busy two-core machine can take
# more than ten seconds, and a window that comes sooner ends it at once.
sp_start() {
  (cd "$sp_app" && STICKPAD_SCALE=1 exec ./stickpad >>"$sp_tmp/stderr" 2>&1) &
  sp_pid=$!
  sp_window=$(timeout 40 xdotool search --sync --onlyvisible --pid "$sp_pid" --name '^Stick Pad$' 2>/dev/null | head -1) ||
    true
  [ -n "$sp_window" ] || sp_fail "Stick Pad showed no window (stderr: $(cat "$sp_tmp/stderr"))"
  sleep 0.3
  sp_focus
}

sp_focus() {
  if [ "$sp_mode" = bare ]; then
    xdotool windowfocus --sync "$sp_window"
  else
    xdotool windowactivate --sync "$sp_window" 2>/dev/null || xdotool windowfocus --sync "$sp_window"
  fi
}

# The window's place on the screen: sp_x, sp_y, sp_w, sp_h.
sp_geometry() {
  local X Y WIDTH HEIGHT SCREEN WINDOW geometry
  geometry=$(xdotool getwindowgeometry --shell "$sp_window" 2>/dev/null) || sp_fail "the main window is gone"
  eval "$geometry"
  sp_x=$X sp_y=$Y sp_w=$WIDTH sp_h=$HEIGHT
}

# sp_click BUTTON X Y: a click at a point of the window (its own coordinates).
sp_click() {
  sp_geometry
  xdotool mousemove $((sp_x + $2)) $((sp_y + $3)) click "$1"
  sleep 0.25
}
# sp_client_click BUTTON X Y: the same in client coordinates.
sp_client_click() { sp_click "$1" $((SP_BORDER + $2)) $((SP_CAPTION + $3)); }
# sp_tool PLACE: a click on the tool-bar button at that place (0 = leftmost).
sp_tool() { sp_client_click 1 $(($1 * SP_BUTTON + SP_BUTTON / 2)) $((SP_BUTTON / 2)); }
# sp_row BUTTON ROW: a click on a row of the list, under the tool bar.
sp_row() { sp_client_click "$1" 40 $((SP_BUTTON + 1 + $2 * SP_ROW + SP_ROW / 2)); }
sp_row_double_click() {
  sp_geometry
  xdotool mousemove $((sp_x + SP_BORDER + 40)) $((sp_y + SP_CAPTION + SP_BUTTON + 1 + $1 * SP_ROW + SP_ROW / 2)) \
    click --repeat 2 --delay 80 1
  sleep 0.25
}

# sp_key KEYS...: keys typed into the focused window, one at a time.
sp_key() {
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.12
  done
}
sp_type() {
  xdotool type --delay 30 "$1"
  sleep 0.15
}

# sp_popup: waits for the program's floating menu and sets sp_popup_x,
# sp_popup_y, sp_popup_w and sp_popup_h.
sp_popup() {
  local window X Y WIDTH HEIGHT SCREEN WINDOW
  for _ in $(seq 120); do
    for window in $(xdotool search --onlyvisible --pid "$sp_pid" 2>/dev/null); do
      [ "$window" = "$sp_window" ] && continue
      eval "$(xdotool getwindowgeometry --shell "$window")"
      sp_popup_x=$X sp_popup_y=$Y sp_popup_w=$WIDTH sp_popup_h=$HEIGHT
      return 0
    done
    sleep 0.05
  done
  sp_fail "no menu opened"
}
sp_no_popup() {
  local window
  for _ in $(seq 60); do
    local open=
    for window in $(xdotool search --onlyvisible --pid "$sp_pid" 2>/dev/null); do
      [ "$window" != "$sp_window" ] && open=1
    done
    [ -z "$open" ] && return 0
    sleep 0.05
  done
  sp_fail "a menu stayed open"
}
# sp_popup_item Y: a click at that height in the open menu (18 pixels an
# item, 8 a separator, one pixel of border above the first); negative Y
# counts from the menu's bottom edge.
sp_popup_item() {
  sp_popup_pick "$1"
  sp_no_popup
}
# sp_popup_pick Y: the same click, for an item that opens a window of its own
# (which is no menu left open).
sp_popup_pick() {
  local y=$1
  [ "$y" -lt 0 ] && y=$((sp_popup_h + y))
  xdotool mousemove $((sp_popup_x + 30)) $((sp_popup_y + y)) click 1
  sleep 0.25
}

# sp_ini SECTION KEY: the value of a key of the program's stickpad.ini, as
# written (the blank after "=" included); fails when the key is not there.
sp_ini() {
  awk -v section="[$1]" -v key="$2" '
    /^\[/ { inside = ($0 == section); next }
    inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); found = 1; exit }
    END { exit !found }' "$sp_app/stickpad.ini"
}
# sp_wait_ini SECTION KEY VALUE: waits until the key holds the value.
sp_wait_ini() {
  for _ in $(seq 200); do
    [ "$(sp_ini "$1" "$2" 2>/dev/null)" = "$3" ] && return 0
    sleep 0.05
  done
  sp_fail "[$1] $2 is [$(sp_ini "$1" "$2" 2>/dev/null || echo missing)], not [$3]"
}
sp_expect_ini() {
  local actual
  actual=$(sp_ini "$1" "$2") || sp_fail "stickpad.ini has no [$1] $2"
  [ "$actual" = "$3" ] || sp_fail "[$1] $2 is [$actual], not [$3]"
}
# sp_expect_note NUMBER PRINTF-TEXT: a note file's exact bytes.
sp_expect_note() {
  [ -f "$sp_app/$1" ] || sp_fail "there is no note file $1"
  local expected actual
  expected=$(printf "$2" | od -An -c)
  actual=$(od -An -c <"$sp_app/$1")
  [ "$actual" = "$expected" ] || sp_fail "note file $1 holds [$actual], not [$expected]"
}

# sp_close_term: SIGTERM, as a session ending does; waits for the end and
# answers its exit status in sp_status.
sp_wait_exit() {
  for _ in $(seq 100); do
    kill -0 "$sp_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$sp_pid" 2>/dev/null && sp_fail "Stick Pad did not end"
  sp_status=0
  wait "$sp_pid" || sp_status=$?
  sp_pid=
  [ "$sp_status" -eq 0 ] || sp_fail "Stick Pad ended with status $sp_status (stderr: $(cat "$sp_tmp/stderr"))"
}
sp_close_term() {
  kill -TERM "$sp_pid"
  sp_wait_exit
}

# sp_shot NAME: the window as it is on the screen, in the build folder.
sp_shot() {
  sp_geometry
  import -window root -crop "${sp_w}x${sp_h}+${sp_x}+${sp_y}" +repage "$sp_out/$1.png" ||
    sp_fail "no screenshot $1"
}
# sp_pixels X Y W H: a text digest of a piece of the window, to compare.
sp_pixels() {
  sp_geometry
  import -window root -crop "${3}x${4}+$((sp_x + $1))+$((sp_y + $2))" +repage rgb:- | sha256sum | cut -c1-16
}

# sp_wm_state: the window's _NET_WM_STATE atoms, as the X server holds them.
sp_wm_state() { xprop -id "$sp_window" _NET_WM_STATE 2>/dev/null || true; }
