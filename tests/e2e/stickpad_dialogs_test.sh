#!/usr/bin/env bash
# Stick Pad's three dialogs used as a person uses them, under a window
# manager: the autosave dialog from the options button's floating menu (a new
# interval that saves an edit without closing the program), the about box from
# the help button's floating menu and the credits box from the menu bar's Help
# menu, and a message box, all while the main window is pinned on top: each
# must come in front of it and keep its keys. Screenshots of the three dialogs
# stay in the output folder.
#
# stickpad_dialogs_test.sh openbox CMAKE BUILD_DIR OUTPUT_DIR
source "$(dirname "$0")/stickpad_session.sh"
sp_out=$4
sp_display "$1"
sp_folder "$2" "$3"
# Without its help file, Help > Contents answers with a message box.
rm -f "$sp_app/stickpad.hlp"
sp_start

# The window `$1` stands above the main window in the window manager's stacking.
in_front() {
  local stacking dialog main
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  dialog=$(printf '0x%x' "$1")
  main=$(printf '0x%x' "$sp_window")
  local at=0 dialog_at=-1 main_at=-1 id
  for id in $stacking; do
    [ "$((id))" = "$((dialog))" ] && dialog_at=$at
    [ "$((id))" = "$((main))" ] && main_at=$at
    at=$((at + 1))
  done
  [ "$dialog_at" -gt "$main_at" ] && [ "$main_at" -ge 0 ] && return 0
  echo "stacking from the bottom: $stacking; \"$2\" $dialog at $dialog_at, the main window $main at $main_at" >&2
  return 1
}
# wait_window NAME: the window of that exact caption, once it is shown.
wait_window() {
  shown=$(timeout 30 xdotool search --all --sync --onlyvisible --pid "$sp_pid" --name "^$1\$" 2>/dev/null | head -1) || true
  [ -n "$shown" ] || sp_fail "no window \"$1\" came up"
  sleep 0.3
  in_front "$shown" "$1" || sp_fail "\"$1\" is not in front of the pinned main window"
}
wait_gone() {
  for _ in $(seq 100); do
    xdotool search --all --onlyvisible --pid "$sp_pid" --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  sp_fail "\"$1\" did not close"
}
shot_of() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$sp_out/$2.png" || sp_fail "no screenshot $2"
}

sp_key Insert ctrl+Return
sp_type 'a note'
sp_key ctrl+Return
sp_wait_ini Settings UserInterface ' 1'

# Pinned on top.
sp_tool 0
for _ in $(seq 40); do sp_wm_state | grep -q _NET_WM_STATE_ABOVE && break; sleep 0.05; done
sp_wm_state | grep -q _NET_WM_STATE_ABOVE || sp_fail "the main window is not kept above"
sp_row 1 0

# Autosave from the options button: "2" is shown selected; 1 replaces it.
sp_tool 5
sp_popup
sp_popup_pick -10 # Autosave ..., the last item
wait_window Autosave
shot_of "$shown" autosave_dialog
sp_type 1
sp_key Return
wait_gone Autosave
sp_wait_ini Settings TimerSeconds 1
for _ in $(seq 40); do sp_wm_state | grep -q _NET_WM_STATE_ABOVE && break; sleep 0.05; done
sp_wm_state | grep -q _NET_WM_STATE_ABOVE || sp_fail "the main window is not pinned again after the autosave dialog"

# The new interval saves an edit with the program still running (a click on
# the list first: the options button keeps the focus it took).
sp_row 1 0
sp_key ctrl+Return End
sp_type ' saved by itself'
for _ in $(seq 60); do
  [ "$(cat "$sp_app/1" 2>/dev/null)" = 'a note saved by itself' ] && break
  sleep 0.1
done
sp_expect_note 1 'a note saved by itself'
sp_key ctrl+Return

# About from the help button (Contents, a separator, About ..., Credits ...);
# Esc closes it.
sp_tool 6
sp_popup
sp_popup_pick 36 # About ...
wait_window 'About this Program'
shot_of "$shown" about_box
sp_key Escape
wait_gone 'About this Program'

# Credits from the menu bar's Help menu, which the narrow window puts on the
# bar's second row; Esc does nothing there, Enter closes it.
sp_tool 5
sp_popup
sp_popup_item 10 # Menu Bar
sp_wait_ini Settings UserInterface ' 2'
sp_click 1 20 48 # Help
sp_popup
sp_popup_pick 54 # Credits ...
wait_window Credits
shot_of "$shown" credits_box
# A click on the disabled main window leaves the dialog in front, with the keys.
sp_client_click 1 60 205 # below the credits box
sleep 0.3
in_front "$shown" Credits || sp_fail "a click on the main window put it over the credits box"
sp_key Escape
sleep 0.3
xdotool search --all --onlyvisible --pid "$sp_pid" --name '^Credits$' >/dev/null || sp_fail "Esc closed the credits box"
sp_key Return
wait_gone Credits

# A message box: Help > Contents without its help file.
sp_click 1 20 48 # Help
sp_popup
sp_popup_pick 10 # Contents
wait_window Help
sp_key Return
wait_gone Help

sp_row 1 0
sp_key alt+F4
sp_wait_exit
sp_expect_ini Settings StayOnTop '-1'
sp_expect_ini Settings TimerSeconds 1
echo "the dialogs and a message box come in front of the pinned window under $sp_mode X"
