#!/usr/bin/env bash
# Terminals that cannot show the game are refused before anything is sent to
# them: TERM unset or empty, a type without cursor addressing (dumb) and one
# the terminal database does not know. Each gets one line on standard error
# and status 1, and the terminal receives not a byte. A vt100 and an
# 8-colour xterm still play.
source "$(dirname "$0")/lib/common.bash"

# Runs the program with the environment change $1 once tmux is recording
# what reaches the pane; the wrapper itself writes nothing.
run_recorded() {
    fresh_server
    rm -f "$WORK/status" "$WORK/go" "$WORK/err" "$WORK/pane"
    t -f "$WORK/tmux.conf" new-session -d -x 80 -y 25 \
        bash -c "until [ -e \"$WORK/go\" ]; do sleep 0.02; done; $1 \"$KALVIX\" 2>\"$WORK/err\";
                 echo \$? > \"$WORK/status.new\"; mv \"$WORK/status.new\" \"$WORK/status\"; exec sleep 600"
    t pipe-pane -o "cat >> \"$WORK/pane\""
    sleep 0.2
    touch "$WORK/go"
}

refusals=(
    "env -u TERM|kalvix: TERM is not set"
    "env TERM=|kalvix: TERM is not set"
    "env TERM=dumb|kalvix: terminal type 'dumb' cannot move the cursor to a place on the screen or clear the screen"
    "env TERM=kalvix-no-such-terminal|kalvix: terminal type 'kalvix-no-such-terminal' is not in the terminal database"
)
for refusal in "${refusals[@]}"; do
    setting=${refusal%%|*}
    line=${refusal#*|}
    run_recorded "$setting"
    wait_for 5 exited || { fail "$setting: the program did not end"; continue; }
    [ "$(exit_status)" = 1 ] || fail "$setting: exit status $(exit_status)"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "$setting: not one line: $(cat "$WORK/err")"
    grep -qF -- "$line" "$WORK/err" || fail "$setting: standard error is '$(cat "$WORK/err")'"
    sleep 0.2
    [ ! -s "$WORK/pane" ] || fail "$setting: the terminal received $(od -c "$WORK/pane" | head -3)"
done

for setting in "env TERM=vt100" "env TERM=xterm"; do
    run_recorded "$setting"
    wait_for_menu || fail "$setting: no class menu: $(screen_text)"
    t send-keys Escape
    wait_for 5 exited || fail "$setting: ESC did not end the program"
    [ "$(exit_status)" = 0 ] || fail "$setting: exit status $(exit_status)"
    [ ! -s "$WORK/err" ] || fail "$setting: $(cat "$WORK/err")"
    # The recording sees a drawn screen, so its silence above means something.
    [ -s "$WORK/pane" ] || fail "$setting: nothing recorded of the drawn screen"
done

finish
