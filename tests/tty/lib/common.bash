# Shared set-up for the real-terminal tests: the program in a private tmux
# server with an 80x25 window, keys sent with send-keys, the screen read with
# capture-pane. Every wait is bounded; the server is killed on exit.

set -u

KALVIX=$(realpath "${1:?usage: $0 path/to/kalvix}")
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }

WORK=$(mktemp -d)
# Sheets the program keeps go into the test's own folder, never the real home.
export XDG_DATA_HOME="$WORK/data" HOME="$WORK/home"
mkdir -p "$HOME"
SOCKET_BASE="kalvix-$(basename "$0" .sh)-$$"
SOCKET="$SOCKET_BASE-0"
SERVERS=0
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

# Ends the current tmux server and moves on to a new socket: a killed server
# goes away in its own time, and a new one on the same socket can lose the race.
fresh_server() {
    tmux -L "$SOCKET" kill-server >/dev/null 2>&1
    SERVERS=$((SERVERS + 1))
    SOCKET="$SOCKET_BASE-$SERVERS"
}

# Starts the program in a fresh window of the given size (default 80x25).
# The wrapper shell records the terminal's modes before and after, and the
# exit status, and then stays, so that the screen left behind can be read.
# Extra arguments go before the program (e.g. 'trap "" HUP;'). The wrapper
# traps SIGINT, since a shell whose child ends by Ctrl-C would end too.
start() {
    local columns=${1:-80} rows=${2:-25} before=${3:-}
    fresh_server
    rm -f "$WORK/status" "$WORK"/modes.*
    t -f "$WORK/tmux.conf" new-session -d -x "$columns" -y "$rows" \
        bash -c "trap : INT; $before stty -g > \"$WORK/modes.before\"; \"$KALVIX\"; echo \$? > \"$WORK/status.new\";
                 stty -g > \"$WORK/modes.after\"; mv \"$WORK/status.new\" \"$WORK/status\"; exec sleep 600"
}

# Starts the program with the given shell words after its name (options and
# redirections) in a fresh 80x25 window; $2 is run before it.
start_with() {
    rm -f "$WORK/status"
    fresh_server
    t -f "$WORK/tmux.conf" new-session -d -x 80 -y 25 \
        bash -c "${2:-} \"$KALVIX\" $1; echo \$? > \"$WORK/status.new\";
                 mv \"$WORK/status.new\" \"$WORK/status\"; exec sleep 600"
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
# The screen holds nothing but the note naming the kept sheet.
KEPT_HINT=" (to name it: kalvix --name FILE NAME)"
only_kept_note() { [[ "$(t capture-pane -p -J | grep -v '^ *$')" =~ ^kalvix:\ sheet\ kept\ in\ [^[:space:]]+\.txt"$KEPT_HINT"$ ]]; }

# The process id of the program (the child of the wrapper shell).
program_pid() { pgrep -P "$(t list-panes -F '#{pane_pid}' | head -1)" -f "$KALVIX" | head -1; }

TITLE_ROW1="KALVIX V2.1  Starvellion Character Generator Version 2.1"
MENU_ROW16="          Select one of the following PC Classes (2.0)"

wait_for_menu() { wait_for 5 row_is 16 "$MENU_ROW16"; }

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
# terminal shows it: ANSI 97, bold light grey on an 8-colour terminal, or
# bold alone without colour.
first_bright_race() {
    t capture-pane -p -e | sed -n '7,15p' |
        sed -nE 's/.*\x1b\[(97|1;37|38;5;15|1)m([1-9])\.\).*/\2/p' | head -1
}

# Plays as a player would, answering each prompt from what the screen shows,
# until the screen shows the text $1: class letter $2 at the menu, $3 at the
# Tech question, M at the gender prompt, the first race in bright white, and
# new rolls when no race fits. Returns 1 (after a failure) on a screen with no
# prompt it knows, or one that does not answer its key.
play_until() {
    local goal=$1 class=${2:-a} tech=${3:-t} before step
    for step in $(seq 1 100); do
        wait_for 5 settled || { fail "the screen did not settle"; return 1; }
        before=$(screen_text)
        # The race prompt stays on row 5 under the no-race message, so that
        # message is looked for before the goal.
        if row 7 | grep -qF "Oops!  I'm sorry, but these characteristics"; then
            t send-keys Space
        elif screen_has "$goal"; then
            return 0
        elif row_is 16 "$MENU_ROW16"; then
            t send-keys "$class"
        elif row 23 | grep -qF -- "--- Press BACKSPACE to re-roll, or SPACE to keep ---"; then
            t send-keys Space
        elif row 23 | grep -q '^Use '; then
            t send-keys Enter
        elif row 21 | grep -qF "Strike any key to continue character generation..."; then
            t send-keys Space
        elif row 5 | grep -qF "Choose an available race..."; then
            local race
            race=$(first_bright_race)
            [ -n "$race" ] || { fail "no race in bright white: $(t capture-pane -p -e | sed -n '7,15p' | cat -v)"; return 1; }
            t send-keys "$race"
        elif row 6 | grep -qF "Character gender:  [M]ale [F]emale"; then
            t send-keys M
        elif row 17 | grep -qF "[T]ech (regular) or [M]ediTech ?"; then
            t send-keys "$tech"
        elif row 17 | grep -qF "Strike [P] to prepare to PrintScreen"; then
            t send-keys p
        else
            fail "no prompt to answer at step $step: $(screen_text)"
            return 1
        fi
        wait_for 5 changed_from "$before" || { fail "no answer to the key at step $step: $(screen_text)"; return 1; }
    done
    fail "\"$goal\" never appeared"
    return 1
}
