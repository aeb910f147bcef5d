#!/usr/bin/env python3
"""Times whole processes side by side: each command runs once in every round,
the commands in turn, so that all of them meet the same moments of a shared
host; prints the median wall time of each (from the spawn to the end of the
process) and the ratio of each median to the last command's (the floor).
Standard input and output are /dev/null. With --cpu, every run is pinned to
that one CPU.

  process-timing.py ROUNDS [--cpu N] [--per COUNT] -- COMMAND [-- COMMAND]...

With --per COUNT the figures are also given as COUNT divided by the time
(characters a second for a batch of COUNT characters).
"""

import os
import statistics
import sys
import time


def run(argv):
    devnull = os.open(os.devnull, os.O_RDWR)
    try:
        actions = [(os.POSIX_SPAWN_DUP2, devnull, 0), (os.POSIX_SPAWN_DUP2, devnull, 1)]
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
        _, status = os.waitpid(pid, 0)
        end = time.perf_counter()
    finally:
        os.close(devnull)
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError("%s ended with status %d" % (argv, status))
    return end - start


def main():
    args = sys.argv[1:]
    if len(args) < 3 or "--" not in args:
        sys.exit(__doc__)
    rounds = int(args.pop(0))
    cpu, per = None, None
    while args[0] != "--":
        option = args.pop(0)
        if option == "--cpu":
            cpu = int(args.pop(0))
        elif option == "--per":
            per = int(args.pop(0))
        else:
            sys.exit(__doc__)
    commands, current = [], None
    for arg in args:
        if arg == "--":
            current = []
            commands.append(current)
        else:
            current.append(arg)
    if cpu is not None:
        # The children inherit the one CPU.
        os.sched_setaffinity(0, {cpu})
    times = [[] for _ in commands]
    for _ in range(rounds):
        for i, command in enumerate(commands):
            times[i].append(run(command))
    floor = statistics.median(times[-1])
    for command, measured in zip(commands, times):
        median = statistics.median(measured)
        rate = " %12.0f /s" % (per / median) if per else ""
        print("%9.3f ms (min %.3f, max %.3f)%s  x%.2f of the last  %s" % (
            median * 1000, min(measured) * 1000, max(measured) * 1000, rate, median / floor,
            " ".join(command)))


if __name__ == "__main__":
    main()
