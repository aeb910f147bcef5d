#!/usr/bin/env bash
# --print-to in a real terminal: a game played through to P at the closing
# prompts writes the prepared screen to the file, and "--print-to -" hands it
# to the redirected standard output after the end, while the game itself
# draws on the terminal.
source "$(dirname "$0")/lib/common.bash"

# Starts the program with the given shell words after its name (options and
# redirections) in a fresh 80x25 window.
start_with() {
    rm -f "$WORK/status"
    fresh_server
    t -f "$WORK/tmux.conf" new-session -d -x 80 -y 25 \
        bash -c "\"$KALVIX\" $1; echo \$? > \"$WORK/status.new\";
                 mv \"$WORK/status.new\" \"$WORK/status\"; exec sleep 600"
}

# The print against the window's first 24 rows, which capture-pane gives with
# trailing spaces cut.
printed_as_shown() {
    [ "$(wc -l <"$1")" -eq 24 ] && diff <(head -n 24 "$WORK/shown") "$1"
}

# A file, replaced at each P and not created before.
start_with "--print-to \"$WORK/hero.txt\""
wait_for_menu || fail "the class menu did not appear"
[ -e "$WORK/hero.txt" ] && fail "the print file exists before a sheet was prepared"
play_until "Career SP:" a t || fail "the sheet was never prepared"
screen_text >"$WORK/shown"
printed_as_shown "$WORK/hero.txt" || fail "the print file differs from the prepared screen"
t send-keys Escape
wait_for 5 exited || fail "ESC did not end the program"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
ls -A "$WORK" | grep -q '^\.kalvix-' && fail "a temporary file was left behind"

# Standard output, redirected: it gets the sheet after the end and nothing of
# the game's drawing.
start_with "--print-to - >\"$WORK/stdout\""
play_until "Career SP:" a t || fail "the sheet was never prepared"
screen_text >"$WORK/shown"
[ -s "$WORK/stdout" ] && fail "standard output was written before the end"
t send-keys Escape
wait_for 5 exited || fail "ESC did not end the program"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
printed_as_shown "$WORK/stdout" || fail "standard output differs from the prepared screen"

finish
