#include "app/GenerateCommand.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/ProgressLine.h"
#include "app/StopSignals.h"
#include "files/AtomicFile.h"
#include "generator/Batch.h"
#include "keep/SheetDestination.h"
#include "roster/OddsPicture.h"
#include "sheet/TechnicianChoice.h"
#include "sheetfile/SheetJson.h"
#include "text/QuotedName.h"

#ifndef KALVIX_VERSION
#error "KALVIX_VERSION must be defined by the build"
#endif

namespace kalvix {

namespace {

constexpr int signalStatusBase = 128;

class StreamOutput : public BatchOutput {
  public:
    explicit StreamOutput(std::ostream& out) : out_(out) {}
    bool write(std::string_view bytes) override {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out_.flush();
        return static_cast<bool>(out_);
    }

  private:
    std::ostream& out_;
};

class FileOutput : public BatchOutput {
  public:
    explicit FileOutput(AtomicFileWriter& file) : file_(file) {}
    bool write(std::string_view bytes) override { return file_.write(bytes); }

  private:
    AtomicFileWriter& file_;
};

// "Astronaut" or "any class", and so on for the summary's first line.
std::string filtersText(const BatchRequest& request, const RuleTables& rules) {
    const PlayerChoices& choices = request.settings.choices;
    std::string text;
    if (choices.classIndex) {
        text += choices.mediTech == true ? std::string(mediTechName)
                                         : std::string(rules.className(*choices.classIndex));
    } else {
        text += "any class";
    }
    text += ", ";
    text += choices.raceIndex ? std::string(rules.raceName(*choices.raceIndex)) : "any race";
    text += ", ";
    text += choices.gender ? std::string(genderName(*choices.gender)) : "either gender";
    return text;
}

std::string statsAbout(const BatchRequest& request, const BatchStats& stats,
                       const RuleTables& rules) {
    return std::to_string(stats.characters()) + " characters (" + filtersText(request, rules) +
           "; spend " + std::string(spendPolicyName(request.settings.choices.spend)) + ", dice " +
           std::string(diceModeName(request.settings.dice)) + ", seed " +
           std::to_string(request.settings.seed) + ")";
}

std::string statsText(const BatchRequest& request, const BatchStats& stats) {
    const RuleTables rules;
    return stats.text(rules, statsAbout(request, stats, rules));
}

std::string statsJson(const BatchRequest& request, const BatchStats& stats) {
    const RuleTables rules;
    const PlayerChoices& choices = request.settings.choices;
    std::string text;
    JsonWriter json(text, JsonLayout::Indented);
    json.beginObject();
    json.key("format");
    json.string("kalvix-stats");
    json.key("program");
    json.string("kalvix " KALVIX_VERSION);
    json.key("seed");
    json.unsignedInteger(request.settings.seed);
    json.key("dice");
    json.string(diceModeName(request.settings.dice));
    json.key("spend");
    json.string(spendPolicyName(choices.spend));
    json.key("filters");
    json.beginObject();
    if (choices.classIndex) {
        json.key("class");
        json.string(choices.mediTech == true ? mediTechName : rules.className(*choices.classIndex));
    }
    if (choices.raceIndex) {
        json.key("race");
        json.string(rules.raceName(*choices.raceIndex));
    }
    if (choices.gender) {
        json.key("gender");
        json.string(genderName(*choices.gender));
    }
    json.endObject();
    stats.writeJson(json, rules);
    json.endObject();
    text.push_back('\n');
    return text;
}

OddsChart namedChart(const BatchStats& stats, const RuleTables& rules, BatchStats::Named subject,
                     std::string id, std::string title) {
    OddsChart chart{
        std::move(id), std::move(title), "", "characters", stats.characters(), false, {}};
    for (auto& [name, count] : stats.named(subject, rules)) {
        chart.bars.push_back({std::move(name), count});
    }
    return chart;
}

}  // namespace

std::string statsSvg(const BatchRequest& request, const BatchStats& stats) {
    const RuleTables rules;
    const std::string about = statsAbout(request, stats, rules);
    const std::size_t opening = about.find(" (");
    // "The odds of 100 characters", then what they were without the brackets.
    OddsFigures figures{"The odds of " + about.substr(0, opening),
                        about.substr(opening + 2, about.size() - opening - 3),
                        {}};
    for (int i = 1; i <= characteristicCount; ++i) {
        const auto [mean, spread] = stats.meanAndSpread(i);
        const std::string detail =
            "mean " + fixedDecimals(mean, 2) + ", spread " + fixedDecimals(spread, 2);
        OddsChart chart{"characteristic-" + std::to_string(i),
                        std::string(rules.characteristicName(i)),
                        detail,
                        "characters",
                        stats.characters(),
                        true,
                        {}};
        for (int score = 1; score <= scoreColumns; ++score) {
            chart.bars.push_back(
                {std::to_string(score), stats.scoreCounts(i)[static_cast<std::size_t>(score)]});
        }
        figures.charts.push_back(std::move(chart));
    }
    OddsChart chosen{"races-chosen",
                     "Race chosen",
                     "by the " + std::to_string(stats.characters()) + " characters",
                     "characters",
                     stats.characters(),
                     false,
                     {}};
    OddsChart fitted{"races-fitted",
                     "Races the rolls fitted",
                     "of the " + std::to_string(stats.raceLists()) +
                         " sets of rolls that came to the race choice",
                     "sets of rolls",
                     stats.raceLists(),
                     false,
                     {}};
    for (int r = 1; r <= raceCount; ++r) {
        chosen.bars.push_back({std::string(rules.raceName(r)), stats.chosen(r)});
        fitted.bars.push_back({std::string(rules.raceName(r)), stats.fitted(r)});
    }
    fitted.bars.push_back({"no race", stats.noRaceFits()});
    figures.charts.push_back(std::move(chosen));
    figures.charts.push_back(std::move(fitted));
    using Named = BatchStats::Named;
    figures.charts.push_back(namedChart(stats, rules, Named::Classes, "classes", "Class"));
    figures.charts.push_back(namedChart(stats, rules, Named::Genders, "genders", "Gender"));
    figures.charts.push_back(
        namedChart(stats, rules, Named::Gravity, "gravity", "Planetary Gravity Field"));
    figures.charts.push_back(
        namedChart(stats, rules, Named::Atmosphere, "atmosphere", "Planetary Atmosphere"));
    figures.charts.push_back(
        namedChart(stats, rules, Named::Climate, "climate", "Planetary Climate"));
    return oddsSvg(figures);
}

std::string filterNotMetLine(const BatchRequest& request, std::int64_t character) {
    const RuleTables rules;
    const PlayerChoices& choices = request.settings.choices;
    return "kalvix: no " + std::string(rules.raceName(*choices.raceIndex)) + " fitted any of " +
           std::to_string(choices.maxTries) + " sets of rolls for character " +
           std::to_string(character + 1) + " (" + filtersText(request, rules) +
           "); try without --race, or see --stats for the odds";
}

BatchRequest batchRequestOf(const CommandLine& line, std::uint64_t drawnSeed, int defaultJobs) {
    const BatchLine& batch = line.batch;
    BatchRequest request;
    PlayerChoices& choices = request.settings.choices;
    choices.classIndex = batch.classIndex;
    choices.mediTech = batch.mediTech;
    choices.raceIndex = batch.raceIndex;
    choices.gender = batch.gender;
    choices.spend = batch.spend.value_or(SpendPolicy::Key);
    request.settings.dice = line.dice.value_or(DiceMode::Clock);
    request.settings.seed = batch.seed.value_or(drawnSeed);
    request.count = batch.count.value_or(1);
    request.stats = batch.stats;
    request.format = batch.format ? batchFormatFromName(*batch.format).value_or(BatchFormat::Jsonl)
                                  : BatchFormat::Jsonl;
    request.jobs = batch.jobs.value_or(defaultJobs);
    request.names = batch.names;
    return request;
}

int runGenerate(const CommandLine& line, const Host& host, std::ostream& out, std::ostream& err) {
    const unsigned cores = std::thread::hardware_concurrency();
    const BatchRequest request = batchRequestOf(line, line.batch.seed ? 0 : host.randomSeed(),
                                                cores == 0 ? 1 : static_cast<int>(cores));

    // "--output -" is standard output, as "-" is wherever a file is named.
    const std::optional<std::string> outputFile =
        line.batch.output == "-" ? std::nullopt : line.batch.output;
    std::optional<AtomicFileWriter> file;
    std::unique_ptr<BatchOutput> output;
    if (outputFile) {
        file.emplace(*outputFile);
        if (file->failure()) {
            err << "kalvix: " << *file->failure() << "\n" << std::flush;
            return printFailedStatus;
        }
        output = std::make_unique<FileOutput>(*file);
    } else {
        output = std::make_unique<StreamOutput>(out);
    }

    std::optional<ProgressLine> progressLine;
    // Characters shown on the terminal as they come need no line of progress
    // between them; a summary, or characters going elsewhere, do.
    const bool charactersOnTheTerminal =
        !request.stats && !outputFile && host.outputIsTerminal && host.outputIsTerminal();
    if (host.errorIsTerminal && host.errorIsTerminal() && !charactersOnTheTerminal) {
        progressLine.emplace(err);
    }
    BatchEnd end;
    int signal = 0;
    {
        const StopSignals signals;
        end = runBatch(
            request, *output,
            [&](std::int64_t made, std::int64_t count) {
                if (progressLine) {
                    progressLine->update(made, count);
                }
            },
            &signals.raised());
        signal = signals.signal();
    }
    if (progressLine) {
        progressLine->clear();
    }

    const auto writeFailed = [&]() {
        err << "kalvix: "
            << (file ? file->failure().value_or("cannot write " + quotedName(*outputFile))
                     : std::string("cannot write to standard output"))
            << "\n"
            << std::flush;
        return printFailedStatus;
    };
    switch (end.reason) {
        case BatchEnd::Reason::Stopped:
            return signalStatusBase + signal;
        case BatchEnd::Reason::WriteFailed:
            return writeFailed();
        case BatchEnd::Reason::GaveUp:
            err << filterNotMetLine(request, end.made) << "\n" << std::flush;
            return filterNotMetStatus;
        case BatchEnd::Reason::Done:
            break;
    }
    if (request.stats) {
        const std::optional<std::string>& format = line.batch.format;
        const std::string summary =
            format == std::string(statsJsonFormat)  ? statsJson(request, end.stats)
            : format == std::string(statsSvgFormat) ? statsSvg(request, end.stats)
                                                    : statsText(request, end.stats);
        if (!output->write(summary)) {
            return writeFailed();
        }
    }
    if (file) {
        if (const auto failure = file->commit()) {
            err << "kalvix: " << *failure << "\n" << std::flush;
            return printFailedStatus;
        }
    }
    return 0;
}

}  // namespace kalvix
