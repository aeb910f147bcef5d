#include "app/NameCommand.h"

#include <filesystem>
#include <variant>

#include "app/CharacterSources.h"
#include "app/Options.h"
#include "app/ReplayCheck.h"
#include "files/AtomicFile.h"
#include "keep/SheetDestination.h"
#include "sheetfile/SheetJson.h"
#include "text/CharacterName.h"
#include "text/QuotedName.h"

namespace kalvix {

namespace {

// A kept character's name lives in its JSON file; the text file beside it
// stands for the pair.
std::string jsonSheetOf(const std::string& sheet) {
    std::filesystem::path path(sheet);
    std::string extension = path.extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (extension != ".txt") {
        return sheet;
    }
    std::error_code error;
    const std::filesystem::path json = std::filesystem::path(sheet).replace_extension(".json");
    return std::filesystem::exists(json, error) ? json.string() : sheet;
}

}  // namespace

std::string namedSheetJson(const RunRecord& character, std::string_view name) {
    std::string text;
    replayWithoutTerminal(character, [&](const PreparedSheet& prepared, const RunRecord& record) {
        text = sheetJsonText(prepared, record, name);
    });
    return text;
}

int nameSheet(const std::string& sheet, const std::string& name, std::ostream& err) {
    const std::string file = jsonSheetOf(sheet);
    const auto refuse = [&err](const std::string& message, int status) {
        err << "kalvix: " << message << "\n" << std::flush;
        return status;
    };
    if (const auto problem = characterNameProblem(name)) {
        return refuse("cannot name " + quotedName(file) + " " + quotedName(name, 80) + ": " +
                          *problem,
                      usageErrorStatus);
    }
    auto source = replaySource(file, "cannot name");
    if (const auto* refusal = std::get_if<SourceRefusal>(&source)) {
        return refuse(refusal->message, refusal->status);
    }
    const ReplaySource& checked = std::get<ReplaySource>(source);
    if (!checked.file) {
        return refuse("cannot name " + quotedName(file) + ": only a kept sheet file has a name",
                      usageErrorStatus);
    }
    if (auto failure = replaceFileContents(file, namedSheetJson(checked.character, name))) {
        return refuse(*failure, printFailedStatus);
    }
    err << "kalvix: " << quotedName(file)
        << (name.empty() ? std::string(" has no name now") : " is named " + quotedName(name))
        << "\n"
        << std::flush;
    return 0;
}

}  // namespace kalvix
