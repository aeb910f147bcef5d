#!/usr/bin/env bash
# Measures what KALVIX costs: CPU while idle at the class menu and in the
# adjustment, ESC to the end of the process, start to the first full screen,
# peak memory of a whole run, whole headless characters per second, and the
# soak test's runtime. The program runs in a private tmux server (80x25) or
# on a bare pseudo-terminal (scripts/pty-timing.py). Builds the default and
# bench presets first. Figures go to standard output; see docs/PERFORMANCE.md.
#
#   scripts/measure-performance.sh [REPEATS]     (default 11)
#
# With BASELINE set to another build of kalvix (an older commit), the
# instructions of one Down in the adjustment are counted for both.
set -euo pipefail
cd "$(dirname "$0")/.."

REPEATS=${1:-11}
IDLE_SECONDS=10
KALVIX=$PWD/build/kalvix
SOCKET="kalvix-perf-$$"
WORK=$(mktemp -d)
cat >"$WORK/tmux.conf" <<'CONF'
set -g default-terminal tmux-256color
set -g status off
set -g exit-empty off
CONF
unset ESCDELAY

cleanup() {
    tmux -L "$SOCKET" kill-server >/dev/null 2>&1 || true
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"
    rm -rf "$WORK"
}
trap cleanup EXIT

t() { tmux -L "$SOCKET" -f "$WORK/tmux.conf" "$@"; }
screen_has() { t capture-pane -p -t kalvix 2>/dev/null | grep -qF -- "$1"; }
wait_screen() {
    local tries=200
    until screen_has "$1"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || { echo "timed out waiting for \"$1\"" >&2; exit 1; }
        sleep 0.025
    done
}
# Runs a command in a new session of the given name; prints the pane's
# process id (with `exec`, the command's own).
start_session() { t new-session -d -P -F '#{pane_pid}' -s "$1" -x 80 -y 25 "$2"; }

# CPU time of a process in milliseconds: the scheduler's runtime (nanosecond
# clock) where the kernel shows it, and utime+stime in clock ticks always.
sched_ms() { awk '/^se.sum_exec_runtime/ {print $3}' "/proc/$1/sched" 2>/dev/null || echo "n/a"; }
tick_count() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { awk '/ctxt_switches/ {n += $2} END {print n}' "/proc/$1/status"; }

idle_cpu() {
    local label=$1 pid=$2
    local s0 k0 c0 s1 k1 c1
    s0=$(sched_ms "$pid") k0=$(tick_count "$pid") c0=$(switches "$pid")
    sleep "$IDLE_SECONDS"
    s1=$(sched_ms "$pid") k1=$(tick_count "$pid") c1=$(switches "$pid")
    local sched="n/a"
    [ "$s0" != "n/a" ] && sched=$(awk -v a="$s0" -v b="$s1" 'BEGIN {printf "%.3f ms", b - a}')
    printf '%-28s over %ss: CPU %s, %s clock ticks of %s ms, %s context switches\n' \
        "$label" "$IDLE_SECONDS" "$sched" $((k1 - k0)) $((1000 / $(getconf CLK_TCK))) $((c1 - c0))
}

measure_idle() {
    echo "== CPU while idle"
    local pid
    pid=$(start_session kalvix "exec '$KALVIX'")
    wait_screen "F.)  Astronaut"
    [ "$(cat "/proc/$pid/comm")" = kalvix ] || { echo "pane process is not kalvix" >&2; exit 1; }
    sleep 0.5
    idle_cpu "class menu" "$pid"
    t send-keys -t kalvix a
    wait_screen "SPACE to keep"
    t send-keys -t kalvix Space
    wait_screen "RETURN when done"
    sleep 0.5
    idle_cpu "adjustment" "$pid"
    t kill-session -t kalvix
}

# Ends when a zombie or gone; `read` is a builtin, so the loop forks nothing.
wait_gone() {
    local line
    while read -r line 2>/dev/null <"/proc/$1/stat"; do
        line=${line##*) }
        [ "${line%% *}" = Z ] && return
    done
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

measure_escape_in_tmux() {
    echo "== ESC to the end of the process, in tmux (includes the send-keys client)"
    local times=() client=() i pid t0 t1
    for ((i = 0; i < REPEATS; i++)); do
        pid=$(start_session kalvix "exec '$KALVIX'")
        wait_screen "F.)  Astronaut"
        sleep 0.2
        t0=$EPOCHREALTIME
        t send-keys -t kalvix Escape
        wait_gone "$pid"
        t1=$EPOCHREALTIME
        times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.2f", (b - a) * 1000}')")
        # The tmux client alone, for comparison.
        start_session client "exec sleep 60" >/dev/null
        t0=$EPOCHREALTIME
        t send-keys -t client ""
        t1=$EPOCHREALTIME
        client+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.2f", (b - a) * 1000}')")
        t kill-session -t client
    done
    echo "ESC to end: ${times[*]} ms; median $(printf '%s\n' "${times[@]}" | median) ms"
    echo "send-keys client alone: ${client[*]} ms; median $(printf '%s\n' "${client[@]}" | median) ms"
}

# Answers whatever prompt the screen shows, like a player who wants a whole
# Tech character printed and then leaves with ESC.
answer_prompt() {
    local screen
    screen=$(t capture-pane -p -t kalvix 2>/dev/null) || return 0
    case $screen in
        *"Career SP:"*) touch "$WORK/prepared" && t send-keys -t kalvix Escape ;;
        *"to prepare to PrintScreen"*) t send-keys -t kalvix p ;;
        *"[T]ech (regular)"*) t send-keys -t kalvix t ;;
        *"[M]ale [F]emale"*) t send-keys -t kalvix m ;;
        *"Strike any key"*) t send-keys -t kalvix Space ;;
        *"Choose an available race"*) t send-keys -t kalvix 1 2 3 4 5 6 7 8 9 ;;
        *"RETURN when done"*) t send-keys -t kalvix + + + Enter ;;
        *"SPACE to keep"*) t send-keys -t kalvix Space ;;
        *"PC Classes"*) t send-keys -t kalvix b ;;
    esac
}

measure_memory() {
    echo "== Peak memory of a whole run (/usr/bin/time -v)"
    start_session kalvix "/usr/bin/time -v -o '$WORK/time.txt' '$KALVIX'" >/dev/null
    local tries=600
    while t has-session -t kalvix 2>/dev/null && [ "$tries" -gt 0 ]; do
        answer_prompt
        sleep 0.05
        tries=$((tries - 1))
    done
    [ -e "$WORK/prepared" ] || echo "the run did not reach the prepared sheet"
    grep -E "Maximum resident set size|Exit status|Elapsed" "$WORK/time.txt"
    echo "for comparison, /bin/true: $(/usr/bin/time -f '%M' /bin/true 2>&1) kbytes"
}

measure_startup_and_escape() {
    echo "== Start to the first full screen, on a bare pty"
    python3 scripts/pty-timing.py startup "$KALVIX" "$REPEATS"
    echo "== ESC to the end of the process, on a bare pty"
    python3 scripts/pty-timing.py escape "$KALVIX" "$REPEATS"
}

# KALVIX and the minimal curses program under bench/ in turn, in one series.
measure_against_floor() {
    echo "== KALVIX and the floor (bench/Floor.cpp) side by side, bare pty, $REPEATS runs each"
    IDLE_SECONDS=2 python3 scripts/pty-timing.py compare "$KALVIX" build-bench/bench/kalvix_floor "$REPEATS"
    echo "== ESC to the end on a terminal that answers the keyboard-protocol query"
    python3 scripts/pty-timing.py protocol "$KALVIX" "$REPEATS"
}

measure_down_cost() {
    echo "== Instructions of one Down in the adjustment (callgrind, Release builds)"
    printf 'this build: '
    python3 scripts/pty-timing.py downcost build-bench/kalvix 20
    if [ -n "${BASELINE:-}" ]; then
        printf '%s: ' "$BASELINE"
        python3 scripts/pty-timing.py downcost "$BASELINE" 20
    fi
}

measure_benchmark() {
    echo "== Whole headless characters (Google Benchmark)"
    build-bench/bench/kalvix_bench --benchmark_filter=wholeCharacter \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
}

measure_soak() {
    echo "== Soak test runtime"
    local dir
    for dir in build build-asan; do
        [ -x "$dir/tests/kalvix_tests" ] || continue
        printf '%s: ' "$dir"
        "$dir/tests/kalvix_tests" --gtest_filter='SoakTest.*' | grep -E '^\[ +(OK|FAILED) +\]'
    done
}

cmake --preset default >/dev/null && cmake --build --preset default >/dev/null
cmake --preset bench >/dev/null && cmake --build --preset bench >/dev/null

echo "kalvix $(git rev-parse --short HEAD), $(nproc) CPUs, $(uname -sr), load $(cut -d' ' -f1-3 /proc/loadavg)"
measure_idle
measure_escape_in_tmux
measure_startup_and_escape
measure_against_floor
command -v valgrind >/dev/null && measure_down_cost
measure_memory
measure_benchmark
measure_soak
