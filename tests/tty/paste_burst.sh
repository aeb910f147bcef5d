#!/usr/bin/env bash
# A thousand characters pasted at the class menu are taken one by one
# without hanging; the ESC sent after them still ends the program at once.
source "$(dirname "$0")/lib/common.bash"

start
wait_for_menu || fail "the class menu did not appear"

burst=$(printf 'xyz0123456789%.0s' {1..77})
t send-keys -l "${burst:0:1000}"
t send-keys Escape
wait_for 5 exited || fail "the program did not end after the paste and ESC"
[ "$(exit_status)" = 0 ] || fail "exit status: $(exit_status)"
screen_blank || fail "the screen is not clean: $(screen_text)"

finish
