#!/usr/bin/env bash
# Every signal whose default ends the process restores the terminal (modes,
# alternate screen) and then ends the program by that same signal, with no
# core file, so that
# the shell sees 128 + signal; a killed pane (the terminal gone) ends it
# promptly, also when it ignores the hang-up signal.
source "$(dirname "$0")/lib/common.bash"

start
wait_for_menu || fail "the class menu did not appear"
t send-keys C-c
wait_for 5 exited || fail "Ctrl-C did not end the program"
[ "$(exit_status)" = 130 ] || fail "exit status after Ctrl-C: $(exit_status)"
screen_blank || fail "the screen is not clean after Ctrl-C: $(screen_text)"
modes_restored || fail "the terminal's modes were not restored after Ctrl-C"

# The signals of a fault, sent from outside, take the same way.
for signal in TERM HUP QUIT USR1 USR2 ALRM VTALRM PROF IO SYS PIPE XCPU PWR STKFLT RTMIN RTMAX \
    SEGV BUS FPE ILL ABRT TRAP; do
    start
    wait_for_menu || fail "the class menu did not appear"
    kill -"$signal" "$(program_pid)"
    wait_for 5 exited || { fail "SIG$signal did not end the program"; continue; }
    expected=$((128 + $(kill -l "$signal")))
    [ "$(exit_status)" = "$expected" ] || fail "exit status after SIG$signal: $(exit_status), not $expected"
    modes_restored || fail "the terminal's modes were not restored after SIG$signal"
    # The shell's note on how its child ended may stand there, nothing else.
    screen_has "$MENU_ROW16" && fail "the program's screen is left after SIG$signal: $(screen_text)"
    cores=$(ls core core.[0-9]* 2>/dev/null)
    [ -n "$cores" ] && { fail "a core file was written after SIG$signal"; rm -f $cores; }
done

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
