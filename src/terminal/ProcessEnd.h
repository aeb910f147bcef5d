#pragma once

namespace kalvix {

// Ignores SIGXFSZ for the rest of the run: a write past the file size limit
// (ulimit -f) then fails with EFBIG, which the writers report with the old
// file kept, instead of killing the program with the terminal still raw.
void ignoreFileSizeSignal();

// The way the process ends with `status`: a status of 128 + n, which a run
// stopped by signal n returns once the terminal is restored, ends the process
// by that same signal (its default action, without a core file), so that the
// parent sees what happened; a signal the program was started with ignored
// stays ignored. Returns `status` for every other ending.
int endWithStatus(int status);

}  // namespace kalvix
