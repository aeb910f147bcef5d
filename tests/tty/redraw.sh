#!/usr/bin/env bash
# Ctrl-L after stray output (written straight to the terminal, as a wall
# message or a background job would) brings back exactly the screen of the
# game, at the class menu and in the adjustment, and changes nothing else:
# the next keys act as they would have.
source "$(dirname "$0")/lib/common.bash"

junk() {
    printf '\e[2J\e[5;5H\e[31mStray output from somewhere else\e[0m\r\n%s\n' "$(seq 1 30)" \
        >"$(t display -p '#{pane_tty}')"
}

# Writes junk, checks it shows, presses Ctrl-L and compares with $1.
redraws_to() {
    local where=$1 before=$2
    junk
    wait_for 5 changed_from "$(screen_text_plain_of "$before")" || fail "$where: the junk did not show"
    t send-keys C-l
    wait_for 5 same_as "$before" || fail "$where: Ctrl-L left $(t capture-pane -p -e | cat -v)"
}
screen_text_plain_of() { sed 's/\x1b\[[0-9;]*m//g' <<<"$1"; }
same_as() { [ "$(t capture-pane -p -e)" = "$1" ]; }

start
wait_for_menu || fail "the class menu did not appear"
wait_for 5 settled
redraws_to "class menu" "$(t capture-pane -p -e)"
t send-keys b
wait_for 5 screen_has "Class:  Tech" || fail "B after Ctrl-L did not choose the Tech: $(screen_text)"

wait_for 5 screen_has "Press BACKSPACE to re-roll" || fail "no keep prompt"
t send-keys Space
wait_for 5 screen_has "RETURN when done to continue" || fail "no adjustment"
t send-keys Down
wait_for 5 settled
redraws_to "adjustment" "$(t capture-pane -p -e)"
# Ctrl-L in the adjustment moved nothing: Up and Down still cancel out.
before=$(t capture-pane -p -e)
t send-keys C-l Down Up
sleep 0.3
[ "$(t capture-pane -p -e)" = "$before" ] || fail "the adjustment moved: $(screen_text)"
exited && fail "the program ended"

t send-keys Escape
wait_for_menu || fail "ESCAPE in the adjustment did not restart"
t send-keys Escape
wait_for 5 exited || fail "ESC did not end the program"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"

finish
