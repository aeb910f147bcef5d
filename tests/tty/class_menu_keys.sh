#!/usr/bin/env bash
# Keys at the class menu as a terminal sends them: cursor keys and unknown
# sequences are ignored (none of them reads as ESCAPE), a lower-case letter
# chooses a class.
source "$(dirname "$0")/lib/common.bash"

start
wait_for_menu || fail "the class menu did not appear"
before=$(screen_text)

# Cursor up reads as zero and 'H'; neither is a class letter. Then Alt+x,
# Ctrl+Up, F11, Ctrl-Space and a bracketed-paste marker.
t send-keys Up
t send-keys M-x
t send-keys -l $'\e[1;5A'
t send-keys F11
t send-keys C-Space
t send-keys -l $'\e[200~'
sleep 0.3
exited && fail "an ignored key ended the program with status $(exit_status)"
[ "$(screen_text)" = "$before" ] || fail "an ignored key changed the screen: $(screen_text)"

# 'a' chooses the Armsman: either the run goes on to the characteristics
# (the menu is replaced) or, where that stage is missing, the run ends
# leaving its screen in place, with status 0.
t send-keys a
left_menu() { exited || ! row_is 16 "$MENU_ROW16"; }
wait_for 5 left_menu || fail "'a' did not choose a class"
if exited; then
    [ "$(exit_status)" = 0 ] || fail "exit status after the class choice: $(exit_status)"
    screen_has "$TITLE_ROW1" || fail "the last screen was not kept: $(screen_text)"
fi

finish
