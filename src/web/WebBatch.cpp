// The page's "Many characters": a batch made in the page from the very
// options `kalvix --generate` takes and by the same code, so that a seed
// gives the same file as the terminal program. The batch goes to the page a
// part at a time as it is made (the page joins the parts into the file it
// downloads), so the page's memory holds one part, not the whole batch.
#include <emscripten.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GenerateCommand.h"
#include "app/Options.h"
#include "generator/Batch.h"
#include "generator/FilterNames.h"
#include "web/PageTables.h"

namespace kalvix {

namespace {

EM_JS(void, jsBatchPart, (const char* bytes, int size),
      { KalvixBatch.part(HEAPU8.slice(bytes, bytes + size)); });

class PageOutput : public BatchOutput {
  public:
    bool write(std::string_view bytes) override {
        jsBatchPart(bytes.data(), static_cast<int>(bytes.size()));
        return true;
    }
};

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : "\n") + name;
    }
    return text;
}

// Counts, and writes nothing.
class NoOutput : public BatchOutput {
  public:
    bool write(std::string_view) override { return true; }
};

// The message of the last batch that could not be made.
std::string message;

}  // namespace

// The names a list of the form offers, one a line: 0 the classes, 1 the
// races, 2 the genders, 3 the formats.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kalvixBatchNames(int list) {
    static std::string names;
    const RuleTables rules;
    switch (list) {
        case 0:
            names = joined(classFilterNames(rules));
            break;
        case 1:
            names = joined(raceNames(rules));
            break;
        case 2:
            names = joined(genderNames());
            break;
        default: {
            std::vector<std::string> formats;
            for (const BatchFormat format : batchFormats) {
                formats.emplace_back(batchFormatName(format));
            }
            names = joined(formats);
        }
    }
    return names.c_str();
}

namespace {

// The request of `kalvix --generate COUNT [--class NAME] [--race NAME]
// [--gender NAME] --format FORMAT --seed SEED` (an empty name: not given),
// the names and the seed as the command line takes them, on one thread; or
// the message that refuses it.
std::optional<BatchRequest> requestOf(int count, const char* className, const char* race,
                                      const char* gender, const char* format, const char* seed) {
    const RuleTables rules;
    CommandLine line;
    BatchLine& batch = line.batch;
    const auto refuse = [](std::string why) -> std::optional<BatchRequest> {
        message = std::move(why);
        return std::nullopt;
    };
    if (count < 1 || count > mostInThePage) {
        return refuse("the page makes 1 to " + std::to_string(mostInThePage) +
                      " characters at once (the terminal program makes more)");
    }
    batch.count = count;
    if (*className != '\0') {
        const auto filter = classFilterFromName(className, rules);
        if (!filter) {
            return refuse(std::string("no class is called ") + className);
        }
        batch.classIndex = filter->classIndex;
        batch.mediTech = filter->mediTech;
    }
    if (*race != '\0' && !(batch.raceIndex = raceFromName(race, rules))) {
        return refuse(std::string("no race is called ") + race);
    }
    if (*gender != '\0' && !(batch.gender = genderFromName(gender))) {
        return refuse(std::string("no gender is called ") + gender);
    }
    if (!batchFormatFromName(format)) {
        return refuse(std::string("no format is called ") + format);
    }
    batch.format = format;
    std::uint64_t value = 0;
    const std::string_view digits(seed);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        return refuse("the seed is a whole number from 0 to " + std::to_string(UINT64_MAX));
    }
    batch.seed = value;
    return batchRequestOf(line, 0, 1);
}

// Runs the batch; 0, or the exit status the terminal program gives with
// kalvixBatchMessage() saying why.
int run(const BatchRequest& request, BatchOutput& output, BatchEnd& done) {
    done = runBatch(request, output);
    if (done.reason == BatchEnd::Reason::GaveUp) {
        message = filterNotMetLine(request, done.made).substr(std::string_view("kalvix: ").size());
        return filterNotMetStatus;
    }
    message.clear();
    return 0;
}

}  // namespace

// Makes the batch that the command line above makes, handing each part to
// the page. Returns 0, or the exit status the terminal program gives, with
// kalvixBatchMessage() saying why.
extern "C" EMSCRIPTEN_KEEPALIVE int kalvixMakeBatch(int count, const char* className,
                                                    const char* race, const char* gender,
                                                    const char* format, const char* seed) {
    const auto request = requestOf(count, className, race, gender, format, seed);
    if (!request) {
        return usageErrorStatus;
    }
    PageOutput output;
    BatchEnd done;
    return run(*request, output, done);
}

// The odds of the same batch as --stats --format svg draws them, counted
// as the batch is made: the SVG picture, or empty with kalvixBatchMessage()
// saying why not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kalvixBatchOdds(int count, const char* className,
                                                            const char* race, const char* gender,
                                                            const char* seed) {
    static std::string picture;
    picture.clear();
    auto request = requestOf(count, className, race, gender, "jsonl", seed);
    if (!request) {
        return picture.c_str();
    }
    request->stats = true;
    NoOutput output;
    BatchEnd done;
    if (run(*request, output, done) == 0) {
        picture = statsSvg(*request, done.stats);
    }
    return picture.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* kalvixBatchMessage() {
    return message.c_str();
}

}  // namespace kalvix
