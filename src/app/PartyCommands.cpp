#include "app/PartyCommands.h"

#include <variant>

#include "app/CharacterSources.h"
#include "files/AtomicFile.h"
#include "keep/SheetDestination.h"
#include "roster/PartyPdf.h"
#include "roster/SideBySide.h"

namespace kalvix {

namespace {

int refuse(std::ostream& err, const std::string& message, int status) {
    err << "kalvix: " << message << "\n" << std::flush;
    return status;
}

// Colour where standard output is a terminal that shows it: not turned off
// by NO_COLOR (set and not empty), and not a terminal without attributes.
bool colourWanted(const Host& host) {
    if (!host.outputIsTerminal || !host.outputIsTerminal()) {
        return false;
    }
    const char* noColour = host.environment ? host.environment("NO_COLOR") : nullptr;
    const char* type = host.environment ? host.environment("TERM") : nullptr;
    const std::string_view term = type ? type : "";
    return (noColour == nullptr || *noColour == '\0') && !term.empty() && term != "dumb";
}

}  // namespace

int runCompare(const CommandLine& line, const Host& host, std::ostream& out, std::ostream& err) {
    auto loaded = loadCharacters(line.operands, line.replayLine, "cannot compare");
    if (const auto* refusal = std::get_if<SourceRefusal>(&loaded)) {
        return refuse(err, refusal->message, refusal->status);
    }
    const auto& characters = std::get<std::vector<FinishedCharacter>>(loaded);
    if (characters.size() < 2) {
        return refuse(err, "cannot compare one character (the SOURCEs hold only one)",
                      usageErrorStatus);
    }
    out << comparisonText(characters, colourWanted(host)) << std::flush;
    if (!out) {
        return refuse(err, "cannot write to standard output", printFailedStatus);
    }
    return 0;
}

int runRoster(const CommandLine& line, std::ostream& err) {
    auto loaded = loadCharacters(line.operands, line.replayLine, "cannot put on the roster");
    if (const auto* refusal = std::get_if<SourceRefusal>(&loaded)) {
        return refuse(err, refusal->message, refusal->status);
    }
    const PartyDocument document =
        partyPdf(std::get<std::vector<FinishedCharacter>>(loaded),
                 paperFromName(line.paper.value_or("a4")).value_or(Paper::A4),
                 partyLayoutFromName(line.layout.value_or("sheets")).value_or(PartyLayout::Sheets));
    if (document.failure) {
        return refuse(err, *document.failure, printFailedStatus);
    }
    AtomicFileWriter file(*line.batch.output);
    file.write(document.bytes);
    if (const auto failure = file.commit()) {
        return refuse(err, *failure, printFailedStatus);
    }
    return 0;
}

}  // namespace kalvix
