#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "app/Application.h"
#include "app/Options.h"
#include "generator/Batch.h"

namespace kalvix {

// Status of a batch whose race filter could not be met.
inline constexpr int filterNotMetStatus = 1;

// What --generate and its options ask for: the seed given or `drawnSeed`,
// the jobs given or `defaultJobs`.
BatchRequest batchRequestOf(const CommandLine& line, std::uint64_t drawnSeed, int defaultJobs);

// The line that says why character `character` (from 0) of the batch could
// not be made: no set of rolls fitted its race in the tries it had.
std::string filterNotMetLine(const BatchRequest& request, std::int64_t character);

// The statistics of a batch as one SVG picture (--stats --format svg): the
// same counts as --stats --format json, bar by bar.
std::string statsSvg(const BatchRequest& request, const BatchStats& stats);

// Makes the batch of --generate as the command line asks, with its seed from
// the host's random source when none is given, and writes it to `out` (or to
// the file of --output, which appears only when the batch is whole), with
// its progress on `err` when that is a terminal and the characters are not
// coming onto a terminal themselves. Returns the exit status:
// 0; filterNotMetStatus or printFailedStatus with one line on `err`; 128 + n
// when signal n stopped it, every line written whole.
int runGenerate(const CommandLine& line, const Host& host, std::ostream& out, std::ostream& err);

}  // namespace kalvix
