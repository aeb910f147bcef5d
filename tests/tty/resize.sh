#!/usr/bin/env bash
# A window below 80x24 shows a notice in place of the screen, at start and
# later; back at full size the screen is exactly as before.
source "$(dirname "$0")/lib/common.bash"

start 60 20
wait_for 5 screen_has "Please make the window at least 80 columns by 24 rows" ||
    fail "no notice in a 60x20 window: $(screen_text)"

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

finish
