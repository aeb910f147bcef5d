// The page's "Many characters": a batch made in the page from the very
// options `kalvix --generate` takes and by the same code, so that a seed
// gives the same file as the terminal program. The batch goes to the page a
// part at a time as it is made (the page joins the parts into the file it
// downloads), so the page's memory holds one part, not the whole batch.
#include <emscripten.h>

#include <utility>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GenerateCommand.h"
#include "dice/DiceMode.h"
#include "generator/PlayerChoices.h"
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
// races, 2 the genders, 3 the formats, 4 the spend policies, 5 the dice.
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
        case 4: {
            std::vector<std::string> policies;
            for (const SpendPolicy policy : spendPolicies) {
                policies.emplace_back(spendPolicyName(policy));
            }
            names = joined(policies);
            break;
        }
        case 5: {
            std::vector<std::string> modes;
            for (const DiceMode mode : diceModes) {
                modes.emplace_back(diceModeName(mode));
            }
            names = joined(modes);
            break;
        }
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

// A message of the command line's readers in the page's words: the form's
// fields for the options, and the form's own way to the odds.
std::string onThePage(std::string text) {
    const std::pair<std::string_view, std::string_view> words[] = {
        {"'--generate'", "Count"}, {"'--class'", "Class"},   {"'--race'", "Race"},
        {"'--gender'", "Gender"},  {"'--spend'", "Spend"},   {"'--format'", "Format"},
        {"'--seed'", "Seed"},      {"'--dice'", "Dice"},
        {"try without --race, or see --stats for the odds",
         "try another race or any, or see \"Show the odds\""},
    };
    for (const auto& [option, field] : words) {
        for (std::size_t at; (at = text.find(option)) != std::string::npos;) {
            text.replace(at, option.size(), field);
        }
    }
    return text;
}

// The request of `kalvix --generate COUNT [--class NAME] [--race NAME]
// [--gender NAME] [--spend POLICY] [--dice=MODE] --format FORMAT --seed
// SEED` (an empty name: not given), every value read by the reader of its
// option, as the terminal program reads it, so that the page makes only
// batches whose command line works; run on one thread. Or nothing, with the
// message that refuses it, in the page's words.
std::optional<BatchRequest> requestOf(const char* count, const char* className, const char* race,
                                      const char* gender, const char* spend, const char* dice,
                                      const char* format, const char* seed) {
    using Reader = std::optional<std::string> (*)(CommandLine&, std::string);
    const std::pair<Reader, const char*> values[] = {
        {setGenerate, count}, {setClass, className}, {setRace, race},     {setGender, gender},
        {setSpend, spend},    {setFormat, format},   {setSeed, seed}};
    CommandLine line;
    for (const auto& [read, value] : values) {
        // The names left empty are not given; the count and seed always are.
        if (*value == '\0' && read != setGenerate && read != setSeed) {
            continue;
        }
        if (auto refusal = read(line, value)) {
            message = onThePage(std::move(*refusal));
            return std::nullopt;
        }
    }
    if (*dice != '\0') {
        line.dice = diceModeFromName(dice);
        if (!line.dice) {
            message = std::string("the page has no dice called ") + dice;
            return std::nullopt;
        }
    }
    if (!batchFormatFromName(format)) {
        message = std::string("the page makes no format called ") + format;
        return std::nullopt;
    }
    if (*line.batch.count > mostInThePage) {
        message = "the page makes 1 to " + std::to_string(mostInThePage) +
                  " characters at once (the terminal program makes more)";
        return std::nullopt;
    }
    return batchRequestOf(line, 0, 1);
}

// Runs the batch; 0, or the exit status the terminal program gives with
// kalvixBatchMessage() saying why.
int run(const BatchRequest& request, BatchOutput& output, BatchEnd& done) {
    done = runBatch(request, output);
    if (done.reason == BatchEnd::Reason::GaveUp) {
        message = onThePage(
            filterNotMetLine(request, done.made).substr(std::string_view("kalvix: ").size()));
        return filterNotMetStatus;
    }
    message.clear();
    return 0;
}

}  // namespace

// Makes the batch that the command line above makes, handing each part to
// the page. Returns 0, or the exit status the terminal program gives, with
// kalvixBatchMessage() saying why.
extern "C" EMSCRIPTEN_KEEPALIVE int kalvixMakeBatch(const char* count, const char* className,
                                                    const char* race, const char* gender,
                                                    const char* spend, const char* dice,
                                                    const char* format, const char* seed) {
    const auto request = requestOf(count, className, race, gender, spend, dice, format, seed);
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
extern "C" EMSCRIPTEN_KEEPALIVE const char* kalvixBatchOdds(const char* count,
                                                            const char* className,
                                                            const char* race, const char* gender,
                                                            const char* spend, const char* dice,
                                                            const char* seed) {
    static std::string picture;
    picture.clear();
    auto request = requestOf(count, className, race, gender, spend, dice, "jsonl", seed);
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
