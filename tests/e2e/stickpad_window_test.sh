#!/usr/bin/env bash
# Stick Pad's window options used as a person uses them: the three
# interfaces (tool bar, menu bar, the control menu's two commands) switched
# through the options button's floating menu, the Options menu and the
# control menu, opened by a click on its box (and by Alt+Space where no
# window manager takes that key); Stay On Top as the X server sees it, also
# when it is restored at start; and a close while minimised, which still
# saves the level being edited and the window's normal place. Screenshots of
# the tool-bar, editing and menu-bar views stay in the output folder.
#
# stickpad_window_test.sh bare|openbox CMAKE BUILD_DIR OUTPUT_DIR
source "$(dirname "$0")/stickpad_session.sh"
sp_out=$4
sp_display "$1"
sp_folder "$2" "$3"
sp_start

sp_key Insert ctrl+Return
sp_type 'Shopping: milk, bread'
sp_key ctrl+Return Insert ctrl+Return
sp_type 'Call Anna at 5'
sp_key ctrl+Return Up
sp_wait_ini Settings UserInterface ' 1'
sp_shot toolbar
sp_key ctrl+Return End
sp_shot editing
sp_key ctrl+Return

# The control menu's height tells whether it holds the two added commands.
measure_control_menu() {
  sp_click 1 10 12
  sp_popup
  control_menu_h=$sp_popup_h
  # A click on the empty part of the list closes the menu without choosing
  # anything (a second click on the box would be a double click: Close).
  sp_client_click 1 60 200
  sp_no_popup
}
measure_control_menu
standard=$control_menu_h

# Tool bar -> menu bar through the options button (pin, insert, delete, up,
# down, options, help) and its floating menu.
sp_tool 5
sp_popup
sp_popup_item 10 # Menu Bar
sp_wait_ini Settings UserInterface ' 2'
sp_shot menubar

# Menu bar -> control menu through Options on the menu bar, whose narrow
# window puts Item and Options on the first row and Help on the second.
sp_click 1 94 32
sp_popup
sp_popup_item 72 # Control Menu
sp_wait_ini Settings UserInterface ' 3'

# An edit started and ended here leaves the two commands there once.
sp_key ctrl+Return ctrl+Return
if [ "$sp_mode" = bare ]; then
  sp_key alt+space
else
  sp_click 1 10 12
fi
sp_popup
[ "$sp_popup_h" -gt "$standard" ] || sp_fail "the control menu has no added commands in the control-menu interface"
extended=$sp_popup_h
sp_popup_item -10 # Tool Bar, the last item
sp_wait_ini Settings UserInterface ' 1'
measure_control_menu
[ "$control_menu_h" = "$standard" ] || sp_fail "leaving through Tool Bar left the control menu extended"

# Back into the control-menu interface from the floating menu (empty of
# nothing now: pin, insert, delete, up, down, options, help), and out of it
# through a click on the control-menu box.
sp_tool 5
sp_popup
sp_popup_item 46 # Control Menu
sp_wait_ini Settings UserInterface ' 3'
sp_key ctrl+Return ctrl+Return
sp_click 1 10 12
sp_popup
[ "$sp_popup_h" = "$extended" ] || sp_fail "the control menu is $sp_popup_h high after an edit, not $extended"
sp_popup_item -28 # Menu Bar
sp_wait_ini Settings UserInterface ' 2'
measure_control_menu
[ "$control_menu_h" = "$standard" ] || sp_fail "leaving through Menu Bar left the control menu extended"
sp_click 1 94 32
sp_popup
sp_popup_item 54 # Tool Bar
sp_wait_ini Settings UserInterface ' 1'

# Stay On Top: the pin's picture changes each time; a window manager keeps
# the window above the others (_NET_WM_STATE_ABOVE), bare X cannot, and the
# program says so.
above() { sp_wm_state | grep -q _NET_WM_STATE_ABOVE; }
wait_above() {
  for _ in $(seq 40); do
    if above; then [ "$1" = yes ] && return 0; else [ "$1" = no ] && return 0; fi
    sleep 0.05
  done
  sp_fail "the window's state is [$(sp_wm_state)], expected above: $1"
}
# The pin's picture, with the focus (and its dotted frame) back on the list.
pin() {
  sp_row 1 0
  sp_pixels $((SP_BORDER + 2)) $((SP_CAPTION + 2)) 21 21
}
unpinned=$(pin)
sp_tool 0
pinned=$(pin)
[ "$pinned" != "$unpinned" ] || sp_fail "the pin kept its picture when Stay On Top was turned on"
if [ "$sp_mode" = openbox ]; then
  wait_above yes
else
  grep -q 'cannot keep a window above' "$sp_tmp/stderr" || sp_fail "bare X: the program did not say it cannot stay on top"
fi
sp_tool 0
[ "$(pin)" != "$pinned" ] || sp_fail "the pin kept its picture when Stay On Top was turned off"
[ "$sp_mode" = openbox ] && wait_above no
sp_tool 0
sp_key alt+F4
sp_wait_exit
sp_expect_ini Settings StayOnTop '-1'

# Restored at start: the window asks to be above from its first mapping,
# which even bare X records, and shows the pinned picture.
sp_start
wait_above yes
[ "$(pin)" = "$pinned" ] || sp_fail "Stay On Top restored at start shows another pin picture"

# Closed while minimised, in the middle of an edit.
sp_key End Insert ctrl+Return
sp_type 'before minimising'
sp_geometry
normal="$(sp_ini Settings Top) $(sp_ini Settings Left) $(sp_ini Settings Width) $(sp_ini Settings Height)"
if [ "$sp_mode" = openbox ]; then
  xdotool windowminimize --sync "$sp_window"
  grep -q Iconic <<<"$(xprop -id "$sp_window" WM_STATE)" || sp_fail "openbox did not minimise the window"
else
  sp_click 1 10 12
  sp_popup
  sp_popup_item 64 # Minimize
fi
sleep 0.3
sp_close_term
sp_expect_ini Index ItemLenList1 ' 21 14 17'
sp_expect_note 1 'Shopping: milk, breadCall Anna at 5before minimising'
now="$(sp_ini Settings Top) $(sp_ini Settings Left) $(sp_ini Settings Width) $(sp_ini Settings Height)"
[ "$now" = "$normal" ] || sp_fail "closing while minimised wrote the place [$now], not the normal [$normal]"
echo "interfaces, Stay On Top and a minimised close work under $sp_mode X"
