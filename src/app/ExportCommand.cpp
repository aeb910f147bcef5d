#include "app/ExportCommand.h"

#include <variant>

#include "app/CharacterSources.h"
#include "export/ExportFormat.h"
#include "files/AtomicFile.h"
#include "keep/SheetDestination.h"

namespace kalvix {

int runExport(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const auto refuse = [&err](const std::string& message, int status) {
        err << "kalvix: " << message << "\n" << std::flush;
        return status;
    };
    const ExportFormat format = *exportFormatFromName(*line.exportFormat);
    auto loaded = loadCharacters(line.operands, line.replayLine, "cannot export");
    if (const auto* refusal = std::get_if<SourceRefusal>(&loaded)) {
        return refuse(refusal->message, refusal->status);
    }
    const std::string text =
        exportText(format, std::get<std::vector<FinishedCharacter>>(loaded), RuleTables());
    if (line.batch.output) {
        if (auto failure = replaceFileContents(*line.batch.output, text)) {
            return refuse(*failure, printFailedStatus);
        }
        return 0;
    }
    out << text << std::flush;
    if (!out) {
        return refuse("cannot write to standard output", printFailedStatus);
    }
    return 0;
}

}  // namespace kalvix
