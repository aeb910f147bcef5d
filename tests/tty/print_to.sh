#!/usr/bin/env bash
# --print-to in a real terminal: a game played through to P at the closing
# prompts writes the prepared screen to the file, and "--print-to -" hands it
# to the redirected standard output after the end, while the game itself
# draws on the terminal.
source "$(dirname "$0")/lib/common.bash"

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

# Past the file size limit the print fails with EFBIG: the game goes on, the
# old file stays whole, no temporary is left, and the end reports it. The
# limit is 1 KiB, far below a JSON sheet and above the report.
mkdir "$WORK/limited"
head -c 300 /dev/zero | tr '\0' o >"$WORK/limited/hero.json"
start_with "--print-to \"$WORK/limited/hero.json\" 2>\"$WORK/stderr\"" "ulimit -f 1;"
play_until "Career SP:" a t || fail "the sheet was never prepared under the size limit"
t send-keys Escape
wait_for 5 exited || fail "ESC did not end the program under the size limit"
[ "$(exit_status)" = 1 ] || fail "exit status under the size limit: $(exit_status)"
grep -qF "hero.json': File too large" "$WORK/stderr" || fail "no report of the size limit: $(cat "$WORK/stderr")"
[ "$(tr -d o <"$WORK/limited/hero.json" | wc -c)" = 0 ] && [ "$(wc -c <"$WORK/limited/hero.json")" = 300 ] ||
    fail "the old file was changed"
[ "$(ls -A "$WORK/limited")" = hero.json ] || fail "left in the folder: $(ls -A "$WORK/limited")"

finish
