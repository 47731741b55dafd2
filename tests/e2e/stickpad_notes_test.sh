#!/usr/bin/env bash
# Stick Pad used as a person uses it, from its own program folder: items made
# with the keyboard and with the mouse, text moved between items through the
# X clipboard (and pasted from another program), a level opened below an
# item and left again, items moved and deleted, the program closed and
# started again; then the note files and stickpad.ini's index are read back
# byte for byte.
#
# stickpad_notes_test.sh bare|openbox CMAKE BUILD_DIR OUTPUT_DIR
#   bare: the display STICKPAD_TEST_DISPLAY names, with no window manager;
#   openbox: a display of the test's own under openbox, closed through it.
source "$(dirname "$0")/stickpad_session.sh"
sp_out=$4
sp_display "$1"
command -v xclip >/dev/null || sp_skip "xclip is not installed"
sp_folder "$2" "$3"
sp_start

# Keyboard: two items, the second of two lines.
sp_key Insert ctrl+Return
sp_type alpha
sp_key ctrl+Return Insert ctrl+Return
sp_type beta
sp_key Return
sp_type two
sp_key ctrl+Return

# Mouse: the tool bar's insert button (pin, insert, ...) appends after the
# selected last item; a right click on its row edits it, a right click in
# the editing box ends editing.
sp_tool 1
sp_row 3 2
sp_type gamma
sp_client_click 3 60 80

# Copy "alpha" to the clipboard and paste it after "gamma".
sp_row 1 0
sp_key ctrl+Return ctrl+End shift+Home alt+e c
clip=$(timeout 5 xclip -o -selection clipboard) || sp_fail "the clipboard holds no text after a copy"
[ "$clip" = alpha ] || sp_fail "the clipboard holds [$clip] after copying alpha"
sp_key ctrl+Return
sp_row 1 2
sp_key ctrl+Return ctrl+End alt+e p ctrl+Return

# Cut the second line of "beta" and paste it after "alpha".
sp_row 1 1
sp_key ctrl+Return ctrl+End shift+Home alt+e t
clip=$(timeout 5 xclip -o -selection clipboard) || sp_fail "the clipboard holds no text after a cut"
[ "$clip" = two ] || sp_fail "the clipboard holds [$clip] after cutting two"
sp_key ctrl+Return
sp_row 1 0
sp_key ctrl+Return ctrl+End alt+e p ctrl+Return

# Text another program put on the clipboard.
# xclip serves the selection in the foreground until the test ends.
printf '+ext' | xclip -quiet -i -selection clipboard >/dev/null 2>&1 &
sp_helper_pids+=($!)
sleep 0.3
sp_row 1 2
sp_key ctrl+Return ctrl+End alt+e p ctrl+Return

# A level below "beta": a new level holds "<..<" and is saved at once.
sp_row 1 1
sp_key Return
sp_wait_ini Index Children2 ' 1'
sp_expect_note 2 '<..<'
sp_expect_ini Settings NextFileNumber ' 3'
sp_key Down Insert ctrl+Return
sp_type 'child one'
sp_key ctrl+Return
# Up directly below "<..<" does nothing; the second child moves above the first.
sp_key alt+Up Insert ctrl+Return
sp_type 'child two'
sp_key ctrl+Return alt+Up
# Back up: "<..<" leads to level 1, where "beta" is selected again, and
# Alt+Down moves it (with its level) below "gamma...".
sp_key Home Return
sp_wait_ini Index ItemLenList2 ' 4 9 9'
sp_key alt+Down

# A throwaway item with a level of its own, opened with a double click and
# deleted with its level.
sp_key End Insert ctrl+Return
sp_type junk
sp_key ctrl+Return
sp_row_double_click 3
sp_wait_ini Index Children3 ' 1'
sp_expect_ini Index ItemLenList3 ' 4'
sp_key Return
sp_wait_ini Index ItemLenList1 ' 8 14 6 4'
sp_key End Delete
sp_wait_ini Index ItemLenList3 ''
[ ! -e "$sp_app/3" ] || sp_fail "deleting the item left its level's note file 3"

if [ "$sp_mode" = openbox ]; then
  xdotool key alt+F4 # openbox asks the window to close
else
  sp_key alt+F4
fi
sp_wait_exit

check_notes() {
  sp_expect_note 1 'alphatwogammaalpha+extbeta\r\n'
  sp_expect_ini Index ItemLenList1 ' 8 14 6'
  sp_expect_ini Index Children1 ' 0 0 2'
  sp_expect_note 2 '<..<child twochild one'
  sp_expect_ini Index ItemLenList2 ' 4 9 9'
  sp_expect_ini Index Children2 ' 1 0 0'
  sp_expect_ini Index ItemLenList3 ''
  sp_expect_ini Index Children3 ''
  sp_expect_ini Settings NextFileNumber ' 4'
}
check_notes

# Started again, it shows what was left: going down into "beta"'s level and
# closing writes back exactly the same notes.
sp_start
sp_row 1 2
sp_key Return
sp_close_term
check_notes
echo "notes made, moved, saved and read back under $sp_mode X"
