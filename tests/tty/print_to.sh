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

# Answers whatever prompt the screen shows until the sheet stands prepared.
# Texts of earlier stages may linger on the screen, so the later prompts are
# looked for first. An Armsman meets no Tech question; when no race fits, the
# game rolls again.
play_to_prepared_sheet() {
    local race=0 shown
    for _ in $(seq 600); do
        sleep 0.1
        shown=$(screen_text)
        case $shown in
            *"Career SP:"*) sleep 0.3; return 0 ;;
            *"to prepare to PrintScreen"*) t send-keys p ;;
            *"[T]ech (regular)"*) t send-keys t ;;
            *"Character gender"*) t send-keys m ;;
            *"Oops!"*) t send-keys Space ;;
            *"Choose an available race"*) race=$((race % 9 + 1)); t send-keys "$race" ;;
            *"Strike any key to continue"*) t send-keys Space ;;
            *"RETURN when done"*) t send-keys Enter ;;
            *"Press BACKSPACE to re-roll"*) t send-keys Space ;;
            *"Select one of the following PC Classes"*) t send-keys a ;;
        esac
    done
    return 1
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
play_to_prepared_sheet || fail "the sheet was never prepared: $(screen_text)"
screen_text >"$WORK/shown"
printed_as_shown "$WORK/hero.txt" || fail "the print file differs from the prepared screen"
t send-keys Escape
wait_for 5 exited || fail "ESC did not end the program"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
ls -A "$WORK" | grep -q '^\.kalvix-' && fail "a temporary file was left behind"

# Standard output, redirected: it gets the sheet after the end and nothing of
# the game's drawing.
start_with "--print-to - >\"$WORK/stdout\""
play_to_prepared_sheet || fail "the sheet was never prepared: $(screen_text)"
screen_text >"$WORK/shown"
[ -s "$WORK/stdout" ] && fail "standard output was written before the end"
t send-keys Escape
wait_for 5 exited || fail "ESC did not end the program"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
printed_as_shown "$WORK/stdout" || fail "standard output differs from the prepared screen"

finish
