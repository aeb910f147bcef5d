#!/usr/bin/env bash
# Ctrl-C and SIGTERM end the program with the terminal restored and status
# 128 + signal; a killed pane (the terminal gone) ends it promptly, also when
# it ignores the hang-up signal.
source "$(dirname "$0")/lib/common.bash"

start
wait_for_menu || fail "the class menu did not appear"
t send-keys C-c
wait_for 5 exited || fail "Ctrl-C did not end the program"
[ "$(exit_status)" = 130 ] || fail "exit status after Ctrl-C: $(exit_status)"
screen_blank || fail "the screen is not clean after Ctrl-C: $(screen_text)"
modes_restored || fail "the terminal's modes were not restored after Ctrl-C"

start
wait_for_menu || fail "the class menu did not appear"
kill -TERM "$(program_pid)"
wait_for 5 exited || fail "SIGTERM did not end the program"
[ "$(exit_status)" = 143 ] || fail "exit status after SIGTERM: $(exit_status)"

gone() { ! kill -0 "$1" 2>/dev/null; }
for before in "" 'trap "" HUP;'; do
    start 80 25 "$before"
    wait_for_menu || fail "the class menu did not appear"
    pid=$(program_pid)
    t kill-pane
    wait_for 5 gone "$pid" || {
        fail "the program outlived its terminal ($before): $(ps -o stat=,time= -p "$pid")"
        kill -KILL "$pid"
    }
done

finish
