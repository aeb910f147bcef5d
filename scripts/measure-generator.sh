#!/usr/bin/env bash
# Measures the batch generator (kalvix --generate): characters a second on one
# core as JSON Lines and as CSV, side by side with only writing the same
# bytes (Google Benchmark, bench/GeneratorBench.cpp), the rate on 1, 2, 4 and
# 8 jobs, and the peak resident set at 1,000 and 1,000,000 characters.
# Builds the bench preset first. Figures go to standard output; see
# docs/PERFORMANCE.md.
#
#   scripts/measure-generator.sh [ROUNDS]     (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."

ROUNDS=${1:-3}
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
KALVIX=$PWD/build-bench/kalvix
BENCH=$PWD/build-bench/bench/kalvix_generator_bench
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export HOME=$WORK XDG_DATA_HOME=$WORK/data

echo "== load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"

echo "== one core (taskset), made and written against written only"
for round in $(seq "$ROUNDS"); do
    core=$(( (round % ($(nproc) - 1)) + 1 ))
    taskset -c "$core" "$BENCH" --benchmark_filter='madeAndWritten|writtenOnly' \
        --benchmark_min_time=1 2>/dev/null | awk '/^(made|written)/ {print "round '"$round"'", $1, $NF}'
done

echo "== jobs: wall time of 400000 characters as JSON Lines (default policy)"
for round in $(seq "$ROUNDS"); do
    for jobs in 1 2 4 8; do
        /usr/bin/time -f "round $round jobs $jobs %e s elapsed, %U s user" \
            "$KALVIX" --generate 400000 --seed 1 --jobs "$jobs" >/dev/null
    done
done 2>&1

echo "== peak resident set, JSON Lines to /dev/null"
for jobs in 1 8 default; do
    option=()
    [ "$jobs" = default ] || option=(--jobs "$jobs")
    for count in 1000 1000000; do
        /usr/bin/time -f "jobs $jobs count $count: %M kB" \
            "$KALVIX" --generate "$count" --seed 1 "${option[@]}" >/dev/null
    done
done 2>&1
