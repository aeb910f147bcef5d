#!/usr/bin/env bash
# Measures how `kalvix --generate` scales with --jobs: for each N, the wall
# time of COUNT characters on N jobs side by side with N separate one-job
# processes that make COUNT / N characters each, started together (what
# N jobs could at best do on this machine). The two are taken in turn in
# every round, so that both meet the same moments of a shared host, and the
# ratio (the processes' time over the jobs' time: 1 is as fast as the
# processes) is taken round by round. N runs over 1, 2, 4, ... up to the
# processors, the processors themselves, twice as many and 256.
#
#   scripts/measure-jobs.sh [ROUNDS] [COUNT] [KALVIX]
#                                    (defaults: 5, 400000, build-bench/kalvix)
set -euo pipefail
cd "$(dirname "$0")/.."

ROUNDS=${1:-5}
COUNT=${2:-400000}
KALVIX=${3:-}
if [ -z "$KALVIX" ]; then
    cmake --preset bench >/dev/null
    cmake --build --preset bench >/dev/null
    KALVIX=$PWD/build-bench/kalvix
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export HOME=$WORK XDG_DATA_HOME=$WORK/data

CORES=$(nproc)
LIST=()
for ((n = 1; n < CORES; n *= 2)); do LIST+=("$n"); done
LIST+=("$CORES" $((2 * CORES)) 256)

now() { date +%s%N; }

echo "== load average: $(cut -d' ' -f1-3 /proc/loadavg), $CORES processors, $COUNT characters"
for round in $(seq "$ROUNDS"); do
    for n in "${LIST[@]}"; do
        start=$(now)
        "$KALVIX" --generate "$COUNT" --seed 1 --jobs "$n" >/dev/null
        jobs_ns=$(($(now) - start))
        procs=$((n < CORES ? n : CORES))
        start=$(now)
        for ((p = 0; p < procs; ++p)); do
            "$KALVIX" --generate $((COUNT / procs)) --seed $((p + 1)) --jobs 1 >/dev/null &
        done
        wait
        procs_ns=$(($(now) - start))
        echo "round $round jobs $n $jobs_ns processes $procs $procs_ns"
    done
done | tee "$WORK/rounds" | awk '{ printf "%s %s jobs %4d: %7.3f s, %d processes %7.3f s\n", $1, $2, $4, $5 / 1e9, $7, $8 / 1e9 }'

echo "== medians (the ratio round by round; jobs over the best of all N)"
awk -v rounds="$ROUNDS" '
    function median(list, count,    i, j, t) {
        for (i = 1; i <= count; ++i)
            for (j = i + 1; j <= count; ++j)
                if (list[j] < list[i]) { t = list[i]; list[i] = list[j]; list[j] = t }
        return count % 2 ? list[(count + 1) / 2] : (list[count / 2] + list[count / 2 + 1]) / 2
    }
    {
        n = $4; seen[n] = 1; k = ++count[n]
        jobs[n, k] = $5; procs[n, k] = $8; ratio[n, k] = $8 / $5
        if (!(n in order)) { order[n] = ++orders; byOrder[orders] = n }
    }
    END {
        best = 0
        for (o = 1; o <= orders; ++o) {
            n = byOrder[o]
            for (k = 1; k <= count[n]; ++k) { a[k] = jobs[n, k]; b[k] = procs[n, k]; c[k] = ratio[n, k] }
            mj[n] = median(a, count[n]); mp[n] = median(b, count[n]); mr[n] = median(c, count[n])
            if (best == 0 || mj[n] < best) best = mj[n]
        }
        printf "%6s %12s %14s %22s %18s\n", "jobs", "jobs s", "processes s", "processes / jobs", "best / jobs"
        for (o = 1; o <= orders; ++o) {
            n = byOrder[o]
            printf "%6d %12.3f %14.3f %22.3f %18.3f\n", n, mj[n] / 1e9, mp[n] / 1e9, mr[n], best / mj[n]
        }
    }' "$WORK/rounds"
echo "== load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
