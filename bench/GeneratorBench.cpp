// Benchmarks of the batch generator: characters made by the automatic player
// and written to /dev/null on one thread, side by side with only writing the
// same bytes from memory (the floor of what writing alone costs), and the
// same batch spread over several threads.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "generator/Batch.h"

namespace kalvix {
namespace {

// Writes each part with write(2), as standard output does.
class NullOutput : public BatchOutput {
  public:
    NullOutput() : fd_(::open("/dev/null", O_WRONLY | O_CLOEXEC)) {}
    ~NullOutput() override { ::close(fd_); }
    bool write(std::string_view bytes) override {
        return ::write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }

  private:
    int fd_;
};

// Keeps the parts, for the floor.
class KeptOutput : public BatchOutput {
  public:
    bool write(std::string_view bytes) override {
        parts.emplace_back(bytes);
        return true;
    }
    std::vector<std::string> parts;
};

constexpr std::int64_t batchSize = 2000;

BatchRequest batch(BatchFormat format, SpendPolicy spend, int jobs) {
    BatchRequest request;
    request.count = batchSize;
    request.format = format;
    request.jobs = jobs;
    request.settings.seed = 2026;
    request.settings.choices.spend = spend;
    return request;
}

// range(0): the format, range(1): the spend policy, range(2): jobs.
void madeAndWritten(benchmark::State& state) {
    const BatchRequest request =
        batch(static_cast<BatchFormat>(state.range(0)), static_cast<SpendPolicy>(state.range(1)),
              static_cast<int>(state.range(2)));
    NullOutput output;
    std::int64_t made = 0;
    for (auto _ : state) {
        const BatchEnd end = runBatch(request, output);
        if (end.reason != BatchEnd::Reason::Done) {
            state.SkipWithError("the batch did not finish");
            break;
        }
        made += end.made;
    }
    state.counters["characters/s"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate);
}

// The same bytes, made once beforehand, only written.
void writtenOnly(benchmark::State& state) {
    KeptOutput kept;
    runBatch(batch(static_cast<BatchFormat>(state.range(0)),
                   static_cast<SpendPolicy>(state.range(1)), 1),
             kept);
    NullOutput output;
    std::int64_t written = 0;
    for (auto _ : state) {
        for (const std::string& part : kept.parts) {
            output.write(part);
        }
        written += batchSize;
    }
    state.counters["characters/s"] =
        benchmark::Counter(static_cast<double>(written), benchmark::Counter::kIsRate);
}

void formatsAndPolicies(benchmark::internal::Benchmark* b) {
    b->ArgNames({"format", "spend", "jobs"});
    for (const BatchFormat format : {BatchFormat::Jsonl, BatchFormat::Csv}) {
        for (const SpendPolicy spend : {SpendPolicy::Key, SpendPolicy::None}) {
            b->Args({static_cast<long>(format), static_cast<long>(spend), 1});
        }
    }
}

void jobs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"format", "spend", "jobs"});
    for (const long n : {1, 2, 4, 8}) {
        b->Args({static_cast<long>(BatchFormat::Jsonl), static_cast<long>(SpendPolicy::Key), n});
    }
}

BENCHMARK(madeAndWritten)->Apply(formatsAndPolicies)->Unit(benchmark::kMillisecond);
BENCHMARK(writtenOnly)->Apply(formatsAndPolicies)->Unit(benchmark::kMillisecond);
BENCHMARK(madeAndWritten)
    ->Name("madeOnJobs")
    ->Apply(jobs)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalvix

BENCHMARK_MAIN();
