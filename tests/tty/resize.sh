#!/usr/bin/env bash
# A window below 80x24 shows a notice in place of the screen, at start and
# later; back at full size the screen is exactly as before.
source "$(dirname "$0")/lib/common.bash"

start 60 20
notice_is() {
    [ "$(screen_text | tr '\n' ' ' | sed 's/  *$//')" = "Please make the window at least 80 columns by 24 rows (it is $1 by $2), or press Ctrl-C to leave." ]
}
wait_for 5 notice_is 60 20 || fail "no notice in a 60x20 window: $(screen_text)"
row_is 1 "Please make the window at least 80 columns by 24 rows (it is" || fail "the notice is not broken at a space: $(row 1)"
# The wait behind the notice sleeps in the kernel; it never spins.
for sample in 1 2 3 4 5; do
    state=$(awk '{print $3}' "/proc/$(program_pid)/stat")
    [ "$state" = S ] || fail "the program is '$state', not sleeping, behind the notice"
    sleep 0.1
done

t resize-window -x 80 -y 25
wait_for_menu || fail "the game did not start once the window was large enough"
full=$(screen_text)
row_is 1 "$TITLE_ROW1" || fail "row 1 after growing: '$(row 1)'"

t resize-window -x 79 -y 24
wait_for 5 screen_has "Please make the window" || fail "no notice at 79 columns"
# Keys typed while the notice shows are not acted on.
t send-keys a
t resize-window -x 80 -y 24
wait_for_menu || fail "the screen did not come back at 80x24"
t resize-window -x 80 -y 25
sleep 0.3
exited && fail "the program ended while the window was small"
[ "$(screen_text)" = "$full" ] || fail "the screen differs after the resizes: $(screen_text)"

# Ctrl-C leaves from the notice, as it says.
t resize-window -x 70 -y 25
wait_for 5 notice_is 70 25 || fail "no notice at 70 columns: $(screen_text)"
t send-keys C-c
wait_for 5 exited || fail "Ctrl-C did not end the program behind the notice"
[ "$(exit_status)" = 130 ] || fail "exit status after Ctrl-C: $(exit_status)"
modes_restored || fail "the terminal's modes were not restored after Ctrl-C"

finish
