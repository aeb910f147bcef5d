#!/usr/bin/env bash
# The characteristics screen as the terminal shows it: the score colour, the
# keep prompt, the help line with its two arrows, the bar moving with the
# cursor keys and wrapping, "+", BACKSPACE back to the keep prompt and ESCAPE
# back to the title screen.
source "$(dirname "$0")/lib/common.bash"

locale -a 2>/dev/null | grep -qiE '^c\.utf-?8$' || { echo "no C.UTF-8 locale: skipped"; exit 77; }
start 80 25 'export LC_ALL=C.UTF-8;'
wait_for_menu || fail "the class menu did not appear"

KEEP="          --- Press BACKSPACE to re-roll, or SPACE to keep ---"
HELP="Use ↓ and ↑ with + / - to modify rolls; BACKSPACE re-rolls anytime; strike"
BAR=$'\e[30m\e[47m'
coloured_row() { t capture-pane -p -e | sed -n "${1}p"; }
bar_on() { [[ "$(coloured_row "$1")" == "$BAR"* ]]; }

t send-keys b
wait_for 5 row_is 23 "$KEEP" || fail "no keep prompt: $(screen_text)"
row_is 1 "Starvellion Character Generator - Personal Characteristics (2.1)" || fail "title: $(row 1)"
row_is 20 "Class:  Tech" || fail "class line: $(row 20)"
row_is 21 "Bonus:  35 points" || fail "pool line: $(row 21)"
# The score in blue (ANSI 34), then light grey again.
[[ "$(coloured_row 5)" == *$'\e[34m'??$'\e[37m'* ]] || fail "score colour: $(coloured_row 5 | cat -v)"

t send-keys Space
wait_for 5 row_is 24 "RETURN when done to continue" || fail "no help line: $(screen_text)"
row_is 23 "$HELP" || fail "help line: $(row 23)"
# Name and roll black on light grey, columns 22 to 25 normal, the score blue on grey.
line=$(coloured_row 9)
[[ "$line" == "$BAR"'Dexterity       - '???$'\e[37m\e[40m    \e[34m\e[47m'??$'\e[37m\e[40m'* ]] ||
    fail "bar colours: $(printf %q "$line")"

# Down skips Psionics unless its roll (row 12, columns 19 to 21) is 96 or more.
psionics=$(row 12 | cut -c19-21)
next=16
[ "$psionics" -ge 96 ] && next=12
t send-keys Down
wait_for 5 bar_on "$next" || fail "Down did not move the bar to row $next: $(coloured_row "$next" | cat -v)"
bar_on 9 && fail "the bar stayed on row 9"
t send-keys Up
wait_for 5 bar_on 9 || fail "Up did not bring the bar back to row 9"
t send-keys Up
wait_for 5 bar_on 18 || fail "Up on the first line did not wrap to row 18"

t send-keys +
wait_for 5 row_is 21 "Bonus:  34 points" || fail "'+' left the pool at: $(row 21)"
[ "$(row 18 | cut -c40-42)" = " +1" ] || fail "'+' bonus column: $(row 18)"

t send-keys BSpace
wait_for 5 row_is 23 "$KEEP" || fail "BACKSPACE did not bring back the keep prompt: $(screen_text)"
row_is 24 "" || fail "row 24 after BACKSPACE: $(row 24)"
row_is 21 "Bonus:  35 points" || fail "pool after BACKSPACE: $(row 21)"

t send-keys Space
wait_for 5 row_is 24 "RETURN when done to continue" || fail "no help line after the new roll"
t send-keys Escape
wait_for 5 row_is 16 "$MENU_ROW16" || fail "ESCAPE did not bring back the class menu: $(screen_text)"
exited && fail "ESCAPE in the adjustment ended the program"

t send-keys Escape
wait_for 5 exited || fail "ESCAPE at the class menu did not end the program"
[ "$(exit_status)" = 0 ] || fail "exit status: $(exit_status)"

finish
