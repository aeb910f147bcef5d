#!/usr/bin/env bash
# NO_COLOR set and not empty: the screens carry no colour at all, yet the
# adjustment's highlight bar shows in reverse video, the races that may be
# chosen in bold and the marked prompt letters blinking. An empty NO_COLOR
# changes nothing.
source "$(dirname "$0")/lib/common.bash"

# Any SGR colour: 30-38, 40-48, 90-97, 100-107 (39 and 49, the terminal's
# own colours, are no colour).
colour_codes() { grep -oE $'\e\\[[0-9;]*m' | grep -E '[[;](3[0-8]|4[0-8]|9[0-7]|10[0-7])(;|m)'; }

start 80 25 "export NO_COLOR=1;"
wait_for_menu || fail "the class menu did not appear"
menu=$(t capture-pane -p -e)
[ -z "$(colour_codes <<<"$menu")" ] || fail "colours at the menu: $(colour_codes <<<"$menu" | sort -u | cat -v)"

t send-keys b
wait_for 5 screen_has "Press BACKSPACE to re-roll" || fail "no keep prompt"
t send-keys Space
wait_for 5 screen_has "RETURN when done to continue" || fail "no adjustment"
wait_for 5 settled
adjustment=$(t capture-pane -p -e)
[ -z "$(colour_codes <<<"$adjustment")" ] ||
    fail "colours in the adjustment: $(colour_codes <<<"$adjustment" | sort -u | cat -v)"
# Exactly one line, the highlighted characteristic, in reverse video.
bar=$(grep -c $'\e\\[7m' <<<"$adjustment")
[ "$bar" = 1 ] || fail "reverse video on $bar lines: $(cat -v <<<"$adjustment")"

play_until "Choose an available race..." b || true
wait_for 5 settled
races=$(t capture-pane -p -e | sed -n '7,15p')
[ -z "$(colour_codes <<<"$races")" ] || fail "colours on the race list: $(cat -v <<<"$races")"
grep -qE $'\e\\[1m[1-9]\\.\\)' <<<"$races" || fail "no race in bold: $(cat -v <<<"$races")"

# The marked prompt letters still blink.
play_until "[T]ech (regular) or [M]ediTech ?" b || true
wait_for 5 settled
question=$(t capture-pane -p -e | sed -n 17p)
[ -z "$(colour_codes <<<"$question")" ] || fail "colours at the Tech question: $(cat -v <<<"$question")"
grep -qF $'\e[5mT' <<<"$question" || fail "the T does not blink: $(cat -v <<<"$question")"
t send-keys t
wait_for 5 screen_has "to prepare to PrintScreen" || fail "no closing prompts"
t send-keys Escape
wait_for 5 exited || fail "ESC at the closing prompts did not end the program"

# Empty means unset, by the convention.
start 80 25 "export NO_COLOR=;"
wait_for_menu || fail "the class menu did not appear with an empty NO_COLOR"
first=$(t capture-pane -p -e | head -1)
[ "$first" = $'\e[37m\e[40m'"$TITLE_ROW1" ] || fail "an empty NO_COLOR took the colours: $(printf %q "$first")"

finish
