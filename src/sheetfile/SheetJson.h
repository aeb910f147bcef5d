#pragma once

#include <string>
#include <string_view>

#include "driver/PreparedSheet.h"
#include "json/JsonValue.h"
#include "json/JsonWriter.h"
#include "sheetfile/ScreenText.h"
#include "record/RunRecord.h"

namespace kalvix {

inline constexpr std::string_view sheetFormatName = "kalvix-sheet";
// Version 2: a record starts at its character's own title screen. Version 1
// records, which start at the program's start, replay all the same.
inline constexpr int sheetFormatVersion = 2;
inline constexpr int oldestSheetFormatVersion = 1;

// The prepared sheet as the JSON document of docs/sheet-format.md, onto the
// end of `out` without a line end: the character's values as the sheet shows
// them (read from the sheet, where its stages stored them), its rows and the
// record that replays it; and its name, when it has one (not empty).
void appendSheetJson(std::string& out, const PreparedSheet& prepared, const SheetRows& rows,
                     const RunRecord& record, JsonLayout layout, std::string_view name = {});

// The same as the text of a file: indented, ending in a line feed.
std::string sheetJsonText(const PreparedSheet& prepared, const SheetRows& rows,
                          const RunRecord& record, std::string_view name = {});
std::string sheetJsonText(const PreparedSheet& prepared, const RunRecord& record,
                          std::string_view name = {});

// The document sheetJsonText writes without a name, as the document that
// reading that text gives (SheetFile::document, without the record), made
// without the text.
JsonValue sheetJsonValue(const PreparedSheet& prepared, const SheetRows& rows);

// The record's object, as the sheet holds it.
void writeRecordJson(JsonWriter& writer, const RunRecord& record);

}  // namespace kalvix
