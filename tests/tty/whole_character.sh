#!/usr/bin/env bash
# A whole character as a player makes one: the real clock decides the dice,
# so every prompt is answered from what the screen shows. A MediTech is
# prepared for printing, its skill points are checked against its scores,
# and ESCAPE ends the run with status 0 and a clean terminal but for the
# note that names the kept sheet.
source "$(dirname "$0")/lib/common.bash"

start
wait_for_menu || fail "the class menu did not appear"
prepared=no
play_until "Career SP:" b m && prepared=yes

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
if [ "$prepared" = yes ]; then
    only_kept_note || fail "the screen is not clean after ESC: $(screen_text)"
else
    screen_blank || fail "the screen is not clean after ESC: $(screen_text)"
fi
modes_restored || fail "the terminal's modes were not restored"

finish
