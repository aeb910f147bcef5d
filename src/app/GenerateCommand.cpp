#include "app/GenerateCommand.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/ProgressLine.h"
#include "app/StopSignals.h"
#include "text/QuotedName.h"
#include "files/AtomicFile.h"
#include "generator/Batch.h"
#include "sheetfile/SheetJson.h"
#include "keep/SheetDestination.h"
#include "sheet/TechnicianChoice.h"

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

std::string statsText(const BatchRequest& request, const BatchStats& stats) {
    const RuleTables rules;
    const std::string about = std::to_string(stats.characters()) + " characters (" +
                              filtersText(request, rules) + "; spend " +
                              std::string(spendPolicyName(request.settings.choices.spend)) +
                              ", dice " + std::string(diceModeName(request.settings.dice)) +
                              ", seed " + std::to_string(request.settings.seed) + ")";
    return stats.text(rules, about);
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

}  // namespace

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
    return request;
}

int runGenerate(const CommandLine& line, const Host& host, std::ostream& out, std::ostream& err) {
    const unsigned cores = std::thread::hardware_concurrency();
    const BatchRequest request = batchRequestOf(line, line.batch.seed ? 0 : host.randomSeed(),
                                                cores == 0 ? 1 : static_cast<int>(cores));

    std::optional<AtomicFileWriter> file;
    std::unique_ptr<BatchOutput> output;
    if (line.batch.output) {
        file.emplace(*line.batch.output);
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
        !request.stats && !line.batch.output && host.outputIsTerminal && host.outputIsTerminal();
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
            << (file ? file->failure().value_or("cannot write " + quotedName(*line.batch.output))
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
        const bool asJson = line.batch.format == std::string(statsJsonFormat);
        if (!output->write(asJson ? statsJson(request, end.stats)
                                  : statsText(request, end.stats))) {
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
