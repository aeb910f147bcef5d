#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>

#include "generator/BatchFormat.h"
#include "generator/BatchStats.h"
#include "generator/MakeCharacter.h"

namespace kalvix {

struct BatchRequest {
    BatchSettings settings;
    std::int64_t count = 1;
    BatchFormat format = BatchFormat::Jsonl;
    // Give each character a name (characterNameFor), from its own seed.
    bool names = false;
    // Count the characters instead of writing them (see BatchEnd::stats).
    bool stats = false;
    // Threads that make characters; 1 makes them on the calling thread.
    int jobs = 1;
};

// Where a batch's bytes go, in order.
class BatchOutput {
  public:
    virtual ~BatchOutput() = default;
    // Writes all of `bytes`; false when that failed.
    virtual bool write(std::string_view bytes) = 0;
};

struct BatchEnd {
    enum class Reason {
        Done,
        // The player gave up on the race of character `made` (from 0).
        GaveUp,
        WriteFailed,
        // `stop` was set.
        Stopped,
    };
    Reason reason = Reason::Done;
    // Characters written (or counted), all of them whole.
    std::int64_t made = 0;
    BatchStats stats;
};

// Told after each part of the batch is written: characters so far, of all.
using BatchProgress = std::function<void(std::int64_t made, std::int64_t count)>;

// Makes the characters 0 .. count - 1 of the batch and writes them, the
// header first, in their order whatever the number of jobs: the bytes are
// the same for 1 job or 8. The characters are made a few dozen at a time,
// and only a few parts wait to be written at any moment, so the memory taken
// does not grow with the count. A stop (a signal's flag) or a failure ends
// the batch after the last whole part written before it.
BatchEnd runBatch(const BatchRequest& request, BatchOutput& output,
                  const BatchProgress& progress = {}, const std::atomic<bool>* stop = nullptr);

}  // namespace kalvix
