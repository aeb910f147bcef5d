#!/usr/bin/env bash
# --print-to in a real terminal: a game played through to P at the closing
# prompts writes the prepared screen to the file, and "--print-to -" hands it
# to the redirected standard output after the end, while the game itself
# draws on the terminal.
set -u
kalvix=$1
command -v tmux >/dev/null || exit 77

work=$(mktemp -d)
socket=kalvix-print-$$
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

screen() { tmux -L "$socket" capture-pane -p -t play; }
send() { tmux -L "$socket" send-keys -t play "$@"; }
shows() { screen | grep -qF -- "$1"; }
fail() {
    echo "FAIL: $*" >&2
    echo "--- screen:" >&2
    screen >&2
    exit 1
}
waitFor() {
    for _ in $(seq 100); do
        shows "$1" && return 0
        sleep 0.1
    done
    fail "waited in vain for '$1'"
}

# Answers whatever prompt the screen shows until the sheet stands prepared.
# Texts of earlier stages may linger on the screen, so the later prompts are
# looked for first. An Armsman meets no Tech question; when no race fits, the
# game rolls again.
playToPreparedSheet() {
    local race=0 shown
    for _ in $(seq 600); do
        sleep 0.1
        shown=$(screen)
        case $shown in
            *"Career SP:"*) sleep 0.3; return 0 ;;
            *"to prepare to PrintScreen"*) send p ;;
            *"[T]ech (regular)"*) send t ;;
            *"Character gender"*) send m ;;
            *"Oops!"*) send Space ;;
            *"Choose an available race"*) race=$((race % 9 + 1)); send "$race" ;;
            *"Strike any key to continue"*) send Space ;;
            *"RETURN when done"*) send Enter ;;
            *"Press BACKSPACE to re-roll"*) send Space ;;
            *"Select one of the following PC Classes"*) send a ;;
        esac
    done
    fail "the sheet was never prepared"
}

# Starts kalvix with the given arguments (a shell command tail) in a fresh
# 80x25 window; its exit status lands in $work/status.
start() {
    rm -f "$work/status"
    tmux -L "$socket" kill-server 2>/dev/null
    tmux -L "$socket" -f /dev/null new-session -d -s play -x 80 -y 25 \
        "'$kalvix' $1; echo \$? > '$work/status'; sleep 60"
}

waitForExit() {
    for _ in $(seq 100); do
        [ -s "$work/status" ] && return 0
        sleep 0.1
    done
    fail "kalvix did not end"
}

# The print against the window's first 24 rows, which capture-pane gives with
# trailing spaces cut.
expectPrinted() {
    local file=$1 shown=$2
    [ "$(wc -l <"$file")" -eq 24 ] || fail "$file does not hold 24 lines"
    diff <(head -n 24 "$shown") "$file" >&2 || fail "$file differs from the prepared screen"
}

# A file, replaced at each P, and not created before.
start "--print-to '$work/hero.txt'"
waitFor "Select one of the following PC Classes"
[ -e "$work/hero.txt" ] && fail "the print file exists before a sheet was prepared"
playToPreparedSheet
screen >"$work/shown"
expectPrinted "$work/hero.txt" "$work/shown"
send Escape
waitForExit
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status")"
ls -A "$work" | grep -q '^\.kalvix-' && fail "a temporary file was left behind"

# Standard output, redirected: it gets the sheet after the end and nothing of
# the game's drawing.
start "--print-to - >'$work/stdout'"
playToPreparedSheet
screen >"$work/shown"
[ -s "$work/stdout" ] && fail "standard output written before the end"
send Escape
waitForExit
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status")"
expectPrinted "$work/stdout" "$work/shown"
exit 0
