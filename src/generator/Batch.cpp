#include "generator/Batch.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "generator/CharacterNames.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace kalvix {

namespace {

BatchWriting writingOf(const BatchRequest& request) {
    return {request.format, request.count, request.names};
}

// Characters made together and written with one write: large enough that the
// threads rarely meet, small enough that the parts waiting stay small.
constexpr std::int64_t largestPart = 32;

// A build without threads (the web page's) makes every batch on the calling
// thread, and so holds none of the code that starts and joins them, nor the
// C library's formatting of their errors (9 kB of the page's compressed
// download).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool haveThreads = false;
#else
constexpr bool haveThreads = true;
#endif

struct Part {
    std::string text;
    BatchStats stats;
    std::int64_t made = 0;
    bool gaveUp = false;
    bool stopped = false;
};

// The processors this process may run on (its affinity, as `taskset` sets
// it): more makers than that only take turns on them, so the batch starts no
// more threads than there are, whatever the jobs asked for.
std::int64_t processorsToRunOn() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return CPU_COUNT(&set);
    }
#endif
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<std::int64_t>(cores);
}

bool stopped(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// Makes characters first .. last - 1 into `part`, which it empties first.
void makePart(const BatchRequest& request, std::int64_t first, std::int64_t last, Part& part,
              const std::atomic<bool>* stop) {
    part.text.clear();
    part.stats = BatchStats{};
    part.made = 0;
    part.gaveUp = false;
    part.stopped = false;
    for (std::int64_t number = first; number < last; ++number) {
        if (stopped(stop)) {
            part.stopped = true;
            return;
        }
        const MadeCharacter made = makeCharacter(
            request.settings, static_cast<std::uint64_t>(number),
            [&](const PreparedSheet& prepared, const RunRecord& record, const PlayerTally& tally) {
                if (request.stats) {
                    part.stats.add(prepared, tally);
                } else {
                    const std::string name =
                        request.names
                            ? characterNameFor(prepared.sheet.raceIndex, prepared.sheet.gender,
                                               characterNameSeed(request.settings.seed,
                                                                 static_cast<std::uint64_t>(number)))
                            : std::string();
                    appendBatchCharacter(part.text, writingOf(request), prepared, record, number,
                                         name);
                }
            });
        if (made.gaveUp) {
            part.gaveUp = true;
            return;
        }
        ++part.made;
    }
}

// The parts in order: the writer takes part k once it is made, and a maker
// takes a new part only while it is fewer than `slots.size()` ahead of the
// writer, so each part's slot is free again by the time it comes round.
//
// Each side wakes only who can go on: a maker that finishes a part wakes the
// writer only when it is the part the writer waits for, and the writer wakes
// one waiting maker for each slot it frees. (One condition variable woken at
// every part kept every thread of a large batch waking to find nothing to do,
// with more time in the kernel than in the work.)
class Parts {
  public:
    Parts(const BatchRequest& request, std::int64_t partSize, int slots)
        : request_(request), partSize_(partSize), slots_(static_cast<std::size_t>(slots)) {
        partCount_ = (request.count + partSize - 1) / partSize;
    }

    std::int64_t partCount() const { return partCount_; }
    std::int64_t first(std::int64_t part) const { return part * partSize_; }
    std::int64_t last(std::int64_t part) const {
        return std::min(request_.count, (part + 1) * partSize_);
    }
    Part& slot(std::int64_t part) { return slotOf(part).part; }

    void makeUntilDone(const std::atomic<bool>* stop) {
        for (;;) {
            std::int64_t part = 0;
            {
                std::unique_lock lock(mutex_);
                ++makersWaiting_;
                room_.wait(lock, [&] {
                    return finished_ || next_ >= partCount_ ||
                           next_ < written_ + static_cast<std::int64_t>(slots_.size());
                });
                --makersWaiting_;
                if (finished_ || next_ >= partCount_) {
                    return;
                }
                part = next_++;
            }
            makePart(request_, first(part), last(part), slot(part), stop);
            bool wakeWriter = false;
            {
                std::lock_guard lock(mutex_);
                slotOf(part).ready = true;
                wakeWriter = part == writerWaitsFor_;
            }
            if (wakeWriter) {
                writer_.notify_one();
            }
        }
    }

    // Waits until part `part` is made; it is the writer's until `written`.
    Part& waitFor(std::int64_t part) {
        std::unique_lock lock(mutex_);
        Slot& slot = slotOf(part);
        writerWaitsFor_ = part;
        writer_.wait(lock, [&] { return slot.ready; });
        writerWaitsFor_ = -1;
        return slot.part;
    }
    void written(std::int64_t part) {
        bool wakeMaker = false;
        {
            std::lock_guard lock(mutex_);
            slotOf(part).ready = false;
            written_ = part + 1;
            wakeMaker = makersWaiting_ > 0;
        }
        if (wakeMaker) {
            room_.notify_one();
        }
    }
    void finish() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        room_.notify_all();
    }

  private:
    struct Slot {
        Part part;
        bool ready = false;
    };
    Slot& slotOf(std::int64_t part) { return slots_[static_cast<std::size_t>(part) % slots_.size()]; }

    const BatchRequest& request_;
    std::int64_t partSize_;
    std::int64_t partCount_ = 0;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable room_;
    std::condition_variable writer_;
    std::int64_t next_ = 0;
    std::int64_t written_ = 0;
    std::int64_t writerWaitsFor_ = -1;
    int makersWaiting_ = 0;
    bool finished_ = false;
};

// Writes one part; false when the batch ends with it.
bool takePart(const BatchRequest& request, Part& part, BatchOutput& output, BatchEnd& end) {
    if (request.stats) {
        end.stats.merge(part.stats);
    } else if (!part.text.empty() && !output.write(part.text)) {
        end.reason = BatchEnd::Reason::WriteFailed;
        return false;
    }
    end.made += part.made;
    if (part.gaveUp) {
        end.reason = BatchEnd::Reason::GaveUp;
        return false;
    }
    if (part.stopped) {
        end.reason = BatchEnd::Reason::Stopped;
        return false;
    }
    return true;
}

}  // namespace

BatchEnd runBatch(const BatchRequest& request, BatchOutput& output, const BatchProgress& progress,
                  const std::atomic<bool>* stop) {
    BatchEnd end;
    if (!request.stats) {
        std::string header;
        appendBatchHeader(header, writingOf(request), RuleTables());
        if (!header.empty() && !output.write(header)) {
            end.reason = BatchEnd::Reason::WriteFailed;
            return end;
        }
    }
    const int jobs =
        haveThreads
            ? static_cast<int>(std::clamp<std::int64_t>(
                  std::min<std::int64_t>(request.jobs, processorsToRunOn()), 1, request.count))
            : 1;
    // Parts small enough that every job gets one of a short batch; the same
    // size for every longer one. Four slots for each job and two more, so
    // that a part that takes long holds up no maker while the others run on
    // ahead of the writer; the memory taken does not grow with the count.
    const std::int64_t partSize = std::clamp<std::int64_t>(request.count / jobs, 1, largestPart);
    Parts parts(request, partSize, 4 * jobs + 2);

    std::vector<std::thread> makers;
    if (jobs > 1) {
        for (int job = 0; job < jobs; ++job) {
            makers.emplace_back([&] { parts.makeUntilDone(stop); });
        }
    }
    for (std::int64_t k = 0; k < parts.partCount(); ++k) {
        Part* part = nullptr;
        if (jobs > 1) {
            part = &parts.waitFor(k);
        } else {
            part = &parts.slot(k);
            makePart(request, parts.first(k), parts.last(k), *part, stop);
        }
        const bool goOn = takePart(request, *part, output, end);
        if (jobs > 1) {
            parts.written(k);
        }
        if (!goOn) {
            break;
        }
        if (progress) {
            progress(end.made, request.count);
        }
        if (stopped(stop) && k + 1 < parts.partCount()) {
            end.reason = BatchEnd::Reason::Stopped;
            break;
        }
    }
    if (jobs > 1) {
        parts.finish();
        for (std::thread& maker : makers) {
            maker.join();
        }
    }
    if (end.reason == BatchEnd::Reason::Done && !request.stats) {
        std::string last;
        appendBatchEnd(last, writingOf(request));
        if (!last.empty() && !output.write(last)) {
            end.reason = BatchEnd::Reason::WriteFailed;
        }
    }
    return end;
}

}  // namespace kalvix
