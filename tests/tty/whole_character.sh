#!/usr/bin/env bash
# A whole character as a player makes one: the real clock decides the dice,
# so every prompt is answered from what the screen shows. A MediTech is
# prepared for printing, its skill points are checked against its scores,
# and ESCAPE ends the run with status 0 and a clean terminal.
source "$(dirname "$0")/lib/common.bash"

# Waits until two captures a tenth of a second apart agree, so that a screen
# is never read half drawn.
settled() {
    local first second
    first=$(screen_text)
    sleep 0.1
    second=$(screen_text)
    [ "$first" = "$second" ]
}
changed_from() { [ "$(screen_text)" != "$1" ]; }

# The digit of the first race drawn in bright white (colour 15), as the
# terminal shows it: ANSI 97, or bold light grey on an 8-colour terminal.
first_bright_race() {
    t capture-pane -p -e | sed -n '7,15p' |
        sed -nE 's/.*\x1b\[(97|1;37|38;5;15)m([1-9])\.\).*/\2/p' | head -1
}

start
wait_for_menu || fail "the class menu did not appear"
t send-keys b

prepared=no
for step in $(seq 1 60); do
    wait_for 5 settled || { fail "the screen did not settle"; break; }
    before=$(screen_text)
    if row 23 | grep -qF -- "--- Press BACKSPACE to re-roll, or SPACE to keep ---"; then
        t send-keys Space
    elif row 23 | grep -q '^Use '; then
        t send-keys Enter
    elif row 21 | grep -qF "Strike any key to continue character generation..."; then
        t send-keys Space
    elif row 7 | grep -qF "Oops!  I'm sorry, but these characteristics"; then
        t send-keys Space
    elif row 5 | grep -qF "Choose an available race..."; then
        race=$(first_bright_race)
        [ -n "$race" ] || { fail "no race in bright white: $(t capture-pane -p -e | sed -n '7,15p' | cat -v)"; break; }
        t send-keys "$race"
    elif row 6 | grep -qF "Character gender:  [M]ale [F]emale"; then
        t send-keys M
    elif row 17 | grep -qF "[T]ech (regular) or [M]ediTech ?"; then
        t send-keys m
    elif row 17 | grep -qF "Strike [P] to prepare to PrintScreen"; then
        t send-keys p
    elif row 17 | grep -qF "Career SP:"; then
        prepared=yes
        break
    else
        fail "no prompt to answer at step $step: $(screen_text)"
        break
    fi
    wait_for 5 changed_from "$before" || { fail "no answer to the key at step $step: $(screen_text)"; break; }
done
[ "$prepared" = yes ] || fail "the sheet was never prepared"

if [ "$prepared" = yes ]; then
    sheet=$(screen_text)
    echo "$sheet"
    row_is 1 "Starvellion Character Generator - Complete (2.0-2.21 & 4.0)" || fail "row 1: '$(row 1)'"
    row_is 3 "Attributes                    Class:  Medi-Tech" || fail "row 3: '$(row 3)'"
    career=$(row 17 | sed -nE 's/^.{30}Career SP: +([0-9]+) \+5 SP \/ year service$/\1/p')
    other=$(row 18 | sed -nE 's/^.{30} Other SP: +([0-9]+)$/\1/p')
    [ -n "$career" ] || fail "career line: '$(row 17)'"
    [ -n "$other" ] || fail "other line: '$(row 18)'"
    # Scores 1..14 from rows 5..18; a MediTech counts the better of the Tech
    # sum and the sum with a second Intelligence in place of Leadership.
    read -r -a s <<<"$(for r in $(seq 5 18); do row "$r" | cut -c 17-21; done | tr -d ' -' | tr '\n' ' ')"
    int=${s[6]} dex=${s[4]} intu=${s[8]} lead=${s[10]} gta=${s[11]} mech=${s[12]} elec=${s[13]}
    tech=$((int + dex + intu + lead + gta + mech + elec))
    medi=$((2 * int + dex + intu + gta + mech + elec))
    sum=$((medi > tech ? medi : tech))
    if [ -n "$career" ] && [ -n "$other" ]; then
        # Half the sum, a half rounded up; the other points add the best of
        # three 6d6 to the same half.
        [ "$career" -eq $(((sum + 1) / 2)) ] || fail "Career SP $career for a career sum of $sum"
        roll=$((other - career))
        [ "$roll" -ge 6 ] && [ "$roll" -le 36 ] || fail "Other SP $other is not Career SP $career plus 6..36"
    fi
fi

t send-keys Escape
wait_for 5 exited || fail "ESC did not end the program"
[ "$(exit_status)" = 0 ] || fail "exit status after ESC: $(exit_status)"
screen_blank || fail "the screen is not clean after ESC: $(screen_text)"
modes_restored || fail "the terminal's modes were not restored"

finish
