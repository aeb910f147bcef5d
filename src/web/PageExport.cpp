// The page's names and exports, by the terminal program's own code: a kept
// character is named as --name names it, its name checked as every name is; the characters of Characters are exported as --export writes them,
// each checked by its replay first. The page's side is web/exports.js.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/NameCommand.h"
#include "app/ReplayCheck.h"
#include "export/ExportFormat.h"
#include "sheetfile/SheetFile.h"
#include "text/CharacterName.h"

namespace kalvix {

namespace {

// What the last call answered, read by the page at once: "T" and the text
// made, or "E" and the line that says why not.
std::string answer;

const char* made(std::string text) {
    answer = "T" + std::move(text);
    return answer.c_str();
}

const char* refused(std::string why) {
    answer = "E" + std::move(why);
    return answer.c_str();
}

// A kept character's sheet, checked by its replay; throws BadRecord.
ReplayCheck checked(std::string_view sheet) {
    ReplayCheck check = checkReplay(readSheetFile(sheet));
    if (check.problem) {
        throw BadRecord(*check.problem);
    }
    return check;
}

}  // namespace

}  // namespace kalvix

// The sheet named `name` (or without a name, for the empty one).
extern "C" EMSCRIPTEN_KEEPALIVE const char* kalvixNameSheet(const char* name, const char* sheet,
                                                            int length) {
    using namespace kalvix;
    if (const auto problem = characterNameProblem(name)) {
        return refused("cannot use that name: " + *problem);
    }
    try {
        return made(namedSheetJson(
            checked({sheet, static_cast<std::size_t>(length)}).character, name));
    } catch (const BadRecord& bad) {
        return refused(std::string("cannot name it: ") + bad.what());
    }
}

// The sheets, one after the other with a record separator (U+001E, which
// no JSON text holds unescaped) between them, in the format as one file.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kalvixExport(const char* formatName,
                                                         const char* sheets, int length) {
    using namespace kalvix;
    const auto format = exportFormatFromName(formatName);
    if (!format) {
        return refused(std::string("cannot export: no format is called ") + formatName);
    }
    std::vector<FinishedCharacter> characters;
    std::string_view rest(sheets, static_cast<std::size_t>(length));
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = std::min(rest.find('\x1e'), rest.size());
        try {
            characters.push_back(checked(rest.substr(0, end)).finished);
        } catch (const BadRecord& bad) {
            return refused("cannot export character " + std::to_string(number) + ": " +
                           bad.what());
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return made(exportText(*format, characters, RuleTables()));
}
