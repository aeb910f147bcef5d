#!/usr/bin/env bash
# The window's size comes from the terminal itself: LINES and COLUMNS left in
# the environment (from another window, or set by hand) change nothing.
source "$(dirname "$0")/lib/common.bash"

for size in "LINES=24 COLUMNS=79" "LINES=10 COLUMNS=40" "LINES=200 COLUMNS=300"; do
    # The shell would set them to the real size after each command.
    start 80 25 "shopt -u checkwinsize; export $size;"
    wait_for_menu || fail "no class menu with $size: $(screen_text)"
    t send-keys a
    wait_for 5 row_is 20 "Class:  Armsman" || fail "the class key was not taken with $size: $(screen_text)"
done

finish
