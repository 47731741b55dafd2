#!/usr/bin/env bash
# Stick Pad killed with SIGKILL, again and again, while it saves a note every
# second as the user types: after each kill the level on disk is whole (its
# note file exactly as long as its lengths say, no half-written file in
# place), the next start finishes or drops what the kill interrupted and
# leaves none of its temporary files, and nothing that was saved is lost.
#
# stickpad_crash_test.sh bare|openbox CMAKE BUILD_DIR OUTPUT_DIR
source "$(dirname "$0")/stickpad_session.sh"
sp_out=$4
sp_display "$1"
sp_folder "$2" "$3"
printf '[Settings]\ntimerseconds=1\n' >"$sp_app/stickpad.ini"

# The level on disk agrees with itself: the lengths add up to the file.
whole() {
  local lengths sum=0 n size
  lengths=$(sp_ini Index ItemLenList1 2>/dev/null) || return 0 # not saved yet
  for n in $lengths; do sum=$((sum + n)); done
  size=$(stat -c %s "$sp_app/1" 2>/dev/null || echo 0)
  [ "$sum" = "$size" ] || sp_fail "after a kill the lengths [$lengths] add up to $sum, the note file holds $size bytes"
}

RANDOM=$$
saved=
for round in 1 2 3 4 5 6; do
  sp_start
  leftovers=$(find "$sp_app" -maxdepth 1 -name '.*.~*' | wc -l)
  [ "$leftovers" = 0 ] || sp_fail "round $round: $leftovers temporary files survived the start"
  [ ! -e "$sp_app/.stickpad.journal" ] || sp_fail "round $round: the start left the journal pending"
  now=$(cat "$sp_app/1" 2>/dev/null || true)
  # What was saved before is still there, at the front or grown.
  case $now in "$saved"*) ;; *) sp_fail "round $round: the saved text [$saved] became [$now]" ;; esac
  # A new item each round, typed into: the items of the rounds whose typing
  # reached a save stay.
  sp_key End Insert ctrl+Return
  # Typing for a while, with an autosave each second, then a kill at a
  # moment of chance: often in the middle of a save.
  for _ in $(seq $((30 + RANDOM % 20))); do
    xdotool type --delay 15 "r${round}w "
  done
  sleep "0.$((RANDOM % 10))"
  kill -KILL "$sp_pid"
  wait "$sp_pid" 2>/dev/null || true
  sp_pid=
  whole
  saved=$(cat "$sp_app/1" 2>/dev/null || true)
done
sp_start
sp_close_term
whole
[ -n "$(cat "$sp_app/1")" ] || sp_fail "nothing typed was ever saved"
echo "six kills during autosaves left the level whole every time"
