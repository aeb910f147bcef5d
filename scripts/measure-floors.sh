#!/usr/bin/env bash
# The figures of docs/PERFORMANCE.md "Against the floors", in one series: an
# older commit and this tree built alike (the `game` preset for the player's
# program, the `bench` preset for the batch and the benchmarks), each figure
# taken side by side with its floor, the programs in turn in every round.
#
#   scripts/measure-floors.sh BEFORE [ROUNDS]     (e.g. 421760e; default 11)
#
# Needs python3, strace and valgrind; builds into a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."

BEFORE=$1
ROUNDS=${2:-11}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export HOME=$WORK/home XDG_DATA_HOME=$WORK/home/data
mkdir -p "$HOME"

build() {  # build TREE: the game and bench presets of TREE, quietly
    (cd "$1" && cmake --preset game >/dev/null && cmake --build --preset game >/dev/null &&
        cmake --preset bench >/dev/null && cmake --build --preset bench >/dev/null)
}
mkdir -p "$WORK/before" "$WORK/after"
git archive "$BEFORE" | tar -x -C "$WORK/before"
git ls-files -z | xargs -0 tar -c | tar -x -C "$WORK/after"
build "$WORK/before"
build "$WORK/after"
OLD=$WORK/before NEW=$WORK/after
CPU=$(( $(nproc) - 2 ))
TIMING="python3 scripts/process-timing.py"

echo "== $(date -u +%H:%M) load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors; before $(git rev-parse --short "$BEFORE"), after $(git rev-parse --short HEAD)$(git diff --quiet || echo ' with changes')"

for format in csv jsonl; do
    echo "== $format, --spend key, 100000 characters on CPU $CPU; the floor: the headless game alone (kalvix_bench wholeCharacter/iterations, 100000 characters)"
    $TIMING 5 --cpu "$CPU" --per 100000 \
        -- "$OLD/build-bench/kalvix" --generate 100000 --seed 1 --jobs 1 --format "$format" \
        -- "$NEW/build-bench/kalvix" --generate 100000 --seed 1 --jobs 1 --format "$format" \
        -- "$NEW/build-bench/bench/kalvix_bench" --benchmark_filter=wholeCharacter/iterations 2>/dev/null |
        grep -E '^(==| )'
done
echo "== instructions a character (callgrind, 2000 characters, one job)"
for build in OLD NEW; do
    for format in csv jsonl; do
        tree=${!build}
        valgrind --tool=callgrind --callgrind-out-file="$WORK/cg" "$tree/build-bench/kalvix" \
            --generate 2000 --seed 1 --jobs 1 --format "$format" 2>&1 >/dev/null |
            awk -v b="$build" -v f="$format" '/refs/ { gsub(",", "", $NF); printf "%s %s: %d\n", b, f, $NF / 2000 }'
    done
done

echo "== jobs against separate processes, 200000 characters"
scripts/measure-jobs.sh 3 200000 "$NEW/build-bench/kalvix" | sed -n '/medians/,$p'
echo "   before:"
scripts/measure-jobs.sh 3 200000 "$OLD/build-bench/kalvix" | sed -n '/medians/,$p'

echo "== start to the first screen and peak RSS there, on CPU $CPU (before, after, the curses floor)"
taskset -c "$CPU" python3 scripts/pty-timing.py floors "$ROUNDS" "$OLD/build/kalvix" "$NEW/build/kalvix" \
    "$NEW/build-bench/bench/kalvix_floor"

echo "== system calls from ESC to the end, under the keyboard protocol"
for build in OLD NEW; do
    tree=${!build}
    echo "$build: $(python3 scripts/pty-timing.py syscalls "$tree/build/kalvix")"
done

echo "== --replay FILE --print-to -, exec to exit, on CPU $CPU; the floor: cat of the same text"
"$NEW/build/kalvix" --generate 1 --seed 5 >"$WORK/sheet.json"
"$NEW/build/kalvix" --replay "$WORK/sheet.json" --print-to - </dev/null >"$WORK/sheet.txt"
$TIMING "$((ROUNDS * 2))" --cpu "$CPU" \
    -- "$OLD/build/kalvix" --replay "$WORK/sheet.json" --print-to - \
    -- "$NEW/build/kalvix" --replay "$WORK/sheet.json" --print-to - \
    -- /bin/cat "$WORK/sheet.txt"
echo "== $(date -u +%H:%M) load average: $(cut -d' ' -f1-3 /proc/loadavg)"
