#!/usr/bin/env bash
# ESCAPE at the race screen ends the program with status 0 and leaves that
# screen standing in the terminal after the exit, unlike the other ends.
source "$(dirname "$0")/lib/common.bash"

start
wait_for_menu || fail "the class menu did not appear"

# A Scientist played to the race screen, with new rolls when no race fits.
play_until "Choose an available race..." c || fail "the race screen never appeared"
sleep 0.2
screen_text >"$WORK/race-screen"

t send-keys Escape
wait_for 5 exited || fail "ESC did not end the program"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status), not 0"
modes_restored || fail "the terminal modes were not restored"
sleep 0.2
row_is 1 "Starvellion Character Generator - Character Race (2.3)" ||
    fail "the race title is gone after the exit: $(row 1)"
row_is 3 "Attributes                    Class:  Scientist:Research" ||
    fail "the class line is gone after the exit: $(row 3)"
screen_has "Choose an available race..." || fail "the race prompt is gone after the exit"
screen_has "Planetary Gravity Field:  " || fail "the planet lines are gone after the exit"
for r in 1 3 5 7 8 9 10 11 12 13 14 15; do
    [ "$(row "$r")" = "$(sed -n "${r}p" "$WORK/race-screen")" ] ||
        fail "row $r changed at the exit: '$(row "$r")'"
done

finish
