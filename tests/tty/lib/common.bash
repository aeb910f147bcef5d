# Shared set-up for the real-terminal tests: the program in a private tmux
# server with an 80x25 window, keys sent with send-keys, the screen read with
# capture-pane. Every wait is bounded; the server is killed on exit.

set -u

KALVIX=$(realpath "${1:?usage: $0 path/to/kalvix}")
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }

WORK=$(mktemp -d)
SOCKET="kalvix-$(basename "$0" .sh)-$$"
cat >"$WORK/tmux.conf" <<'CONF'
set -g default-terminal tmux-256color
set -g status off
CONF

cleanup() {
    tmux -L "$SOCKET" kill-server >/dev/null 2>&1
    rm -rf "$WORK"
}
trap cleanup EXIT

FAILURES=0
fail() {
    echo "FAIL: $*"
    FAILURES=$((FAILURES + 1))
}
finish() {
    [ "$FAILURES" -eq 0 ] && echo "all checks passed"
    exit $((FAILURES > 0))
}

t() { tmux -L "$SOCKET" "$@"; }

# Starts the program in a fresh window of the given size (default 80x25).
# The wrapper shell records the terminal's modes before and after, and the
# exit status, and then stays, so that the screen left behind can be read. Extra arguments go before the program
# (e.g. 'trap "" HUP;').
start() {
    local columns=${1:-80} rows=${2:-25} before=${3:-}
    rm -f "$WORK/status" "$WORK"/modes.*
    # A server still shutting down after a kill-server turns the new client
    # away ("server exited unexpectedly"); the next try starts a fresh one.
    local try
    for try in 1 2 3 4 5 6 7 8 9 10; do
        t -f "$WORK/tmux.conf" new-session -d -x "$columns" -y "$rows" \
            bash -c "$before stty -g > \"$WORK/modes.before\"; \"$KALVIX\"; echo \$? > \"$WORK/status.new\";
                     stty -g > \"$WORK/modes.after\"; mv \"$WORK/status.new\" \"$WORK/status\"; exec sleep 600" \
            2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

# Polls up to $1 seconds until the command succeeds.
wait_for() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit + 1))
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.05
    done
}

screen_text() { t capture-pane -p; }
row() { screen_text | sed -n "${1}p"; }
row_is() { [ "$(row "$1")" = "$2" ]; }
screen_has() { screen_text | grep -qF -- "$1"; }
exited() { [ -s "$WORK/status" ]; }
exit_status() { cat "$WORK/status"; }
# The terminal's modes after the program are those it found (echo, line editing ...).
modes_restored() { cmp -s "$WORK/modes.before" "$WORK/modes.after"; }
screen_blank() { [ -z "$(screen_text | tr -d ' \n')" ]; }

# The process id of the program (the child of the wrapper shell).
program_pid() { pgrep -P "$(t list-panes -F '#{pane_pid}' | head -1)" -f "$KALVIX" | head -1; }

TITLE_ROW1="KALVIX V2.1  Starvellion Character Generator Version 2.1"
MENU_ROW16="          Select one of the following PC Classes (2.0)"

wait_for_menu() { wait_for 5 row_is 16 "$MENU_ROW16"; }
