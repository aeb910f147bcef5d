#include "print/SheetFile.h"

#include "print/SheetJson.h"
#include "record/RecordJson.h"

namespace kalvix {

namespace {

using json = nlohmann::ordered_json;

constexpr int sheetRows = Screen::rows - 1;

const json& member(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) {
        throw BadRecord(std::string("the file has no \"") + name + "\"");
    }
    return *found;
}

}  // namespace

SheetFile readSheetFile(std::string_view text) {
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        throw BadRecord("the file is not JSON");
    }
    if (!document.is_object() || document.find("format") == document.end() ||
        document["format"] != sheetFormatName) {
        throw BadRecord("the file is not a kalvix sheet (its \"format\" is not \"" +
                        std::string(sheetFormatName) + "\")");
    }
    const json& version = member(document, "formatVersion");
    if (!version.is_number_integer() || version < oldestSheetFormatVersion ||
        version > sheetFormatVersion) {
        throw BadRecord("the sheet's format version " + version.dump() +
                        " is not one this program knows (it reads versions " +
                        std::to_string(oldestSheetFormatVersion) + " to " +
                        std::to_string(sheetFormatVersion) + ")");
    }
    SheetFile file;
    file.record = recordFromJson(member(document, "record"));
    const json& screen = member(document, "screen");
    if (!screen.is_array() || screen.size() != static_cast<std::size_t>(sheetRows)) {
        throw BadRecord("the sheet's \"screen\" is not a list of 24 rows");
    }
    for (const json& row : screen) {
        if (!row.is_string()) {
            throw BadRecord("the sheet's \"screen\" holds a row that is not a text");
        }
        file.screen.push_back(row.get<std::string>());
    }
    file.document = nlohmann::json::parse(text);
    return file;
}

}  // namespace kalvix
