#!/usr/bin/env bash
# The title screen and class menu as the terminal shows them, their colours,
# and ESCAPE ending the run with status 0 and a clean terminal.
source "$(dirname "$0")/lib/common.bash"

start
wait_for_menu || fail "the class menu did not appear"

expected=(
    [1]="$TITLE_ROW1"
    [5]="This is NOT a game.  This program generates characters to be used with"
    [16]="$MENU_ROW16"
    [17]=""
    [18]="            A.)  Armsman"
    [19]="            B.)  Tech"
    [23]="            F.)  Astronaut"
    [24]=""
)
for r in "${!expected[@]}"; do
    row_is "$r" "${expected[$r]}" || fail "row $r is '$(row "$r")'"
done

# Light grey on black, in the terminal's own colour numbers (ANSI 37 and 40).
first=$(t capture-pane -p -e | head -1)
[ "$first" = $'\e[37m\e[40m'"$TITLE_ROW1" ] || fail "title colours: $(printf %q "$first")"

t send-keys Escape
wait_for 5 exited || fail "ESC did not end the program"
[ "$(exit_status)" = 0 ] || fail "exit status after ESC: $(exit_status)"
screen_blank || fail "the screen is not clean after ESC: $(screen_text)"
modes_restored || fail "the terminal's modes were not restored after ESC"

finish
