#!/usr/bin/env bash
# Escape sequences the program does not know, sent in the adjustment, are
# never taken for ESCAPE there (which would restart the program): the screen
# stays exactly as it was. A real ESCAPE then restarts, and ends at the menu.
source "$(dirname "$0")/lib/common.bash"

start
wait_for_menu || fail "the class menu did not appear"
t send-keys b
wait_for 5 screen_has "Press BACKSPACE to re-roll" || fail "no keep prompt"
t send-keys Space
wait_for 5 screen_has "RETURN when done to continue" || fail "no adjustment"
sleep 0.2
before=$(t capture-pane -p -e)

# Alt+x, Ctrl+Up, Shift+Right, F11, F12, the bracketed-paste markers, a focus
# report and an Alt+[ that looks like the start of a sequence.
t send-keys M-x
t send-keys -l $'\e[1;5A'
t send-keys -l $'\e[1;2C'
t send-keys F11
t send-keys F12
t send-keys -l $'\e[200~'
t send-keys -l $'\e[201~'
t send-keys -l $'\e[I'
t send-keys M-[
sleep 0.5
after=$(t capture-pane -p -e)
[ "$before" = "$after" ] || fail "unknown keys changed the adjustment screen: $(screen_text)"
exited && fail "the program ended on unknown keys"

t send-keys Escape
wait_for 5 row_is 1 "$TITLE_ROW1" || fail "ESCAPE in the adjustment did not restart: $(row 1)"
wait_for_menu || fail "no class menu after the restart"
t send-keys Escape
wait_for 5 exited || fail "ESCAPE at the menu did not end the program"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"

finish
