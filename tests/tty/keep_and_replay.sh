#!/usr/bin/env bash
# The sheet kept by default: a whole game to P keeps the prepared sheet as
# text and JSON in $XDG_DATA_HOME/kalvix/sheets, named after the end on
# standard error; the JSON's record then replays the character without a
# terminal to the same rows, and on a terminal up to the prepared sheet, where
# the player has the keyboard again.
source "$(dirname "$0")/lib/common.bash"

SHEETS="$XDG_DATA_HOME/kalvix/sheets"

start
wait_for_menu || fail "the class menu did not appear"
[ -e "$SHEETS" ] && fail "the sheets folder exists before a sheet was prepared"
play_until "Career SP:" d t || fail "the sheet was never prepared"
screen_text >"$WORK/shown"
t send-keys Escape
wait_for 5 exited || fail "ESC did not end the program"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"

texts=("$SHEETS"/*.txt)
jsons=("$SHEETS"/*.json)
[ ${#texts[@]} -eq 1 ] && [ -f "${texts[0]}" ] || fail "not one text sheet: $(ls -A "$SHEETS")"
[ ${#jsons[@]} -eq 1 ] && [ "${jsons[0]%.json}" = "${texts[0]%.txt}" ] ||
    fail "not one JSON sheet beside the text: $(ls -A "$SHEETS")"
[[ "$(basename "${texts[0]}")" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{6}-scientist-medical-[a-z]+\.txt$ ]] ||
    fail "name: $(basename "${texts[0]}")"
[ "$(stat -c %a "$SHEETS")" = 700 ] || fail "the folder's mode is $(stat -c %a "$SHEETS")"
diff <(head -n 24 "$WORK/shown") "${texts[0]}" >/dev/null || fail "the text sheet differs from the screen"
only_kept_note || fail "the note is not all the screen shows after the end: $(screen_text)"
note=$(t capture-pane -p -J | grep -F 'kalvix: sheet kept in')
[ "${note#kalvix: sheet kept in }" = "${texts[0]}$KEPT_HINT" ] || fail "the note names another file: $note"

# A game master's check: no terminal at all, the rows on standard output.
setsid "$KALVIX" --replay "${jsons[0]}" --print-to - </dev/null >"$WORK/replayed" 2>"$WORK/replay-errors"
status=$?
[ "$status" = 0 ] || fail "the replay without a terminal ended with $status: $(cat "$WORK/replay-errors")"
cmp -s "$WORK/replayed" "${texts[0]}" || fail "the replay printed other rows: $(cat "$WORK/replayed")"

# On a terminal the replay stops at the prepared sheet and the keys are the
# player's again: a key brings the prompts back, ESCAPE ends.
start_with "--no-keep --replay \"${jsons[0]}\""
wait_for 5 row_is 17 "$(sed -n 17p "$WORK/shown")" || fail "the replay did not reach the prepared sheet"
wait_for 5 settled || fail "the screen did not settle"
diff <(head -n 24 "$WORK/shown") <(screen_text | head -n 24) >/dev/null ||
    fail "the replayed screen differs: $(screen_text)"
t send-keys x
wait_for 5 screen_has "Strike [P] to prepare to PrintScreen" || fail "the keyboard was not handed over"
t send-keys Escape
wait_for 5 exited || fail "ESC did not end the replayed game"
[ "$(exit_status)" = 0 ] || fail "exit status of the replayed game $(exit_status)"
[ "$(ls -A "$SHEETS" | wc -l)" = 2 ] || fail "--no-keep kept a sheet: $(ls -A "$SHEETS")"

finish
