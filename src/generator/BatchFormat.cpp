#include "generator/BatchFormat.h"

#include "export/CsvTable.h"
#include "export/ExportFormat.h"
#include "sheetfile/ScreenText.h"
#include "sheetfile/SheetJson.h"

namespace kalvix {

namespace {

constexpr std::array<std::string_view, batchFormats.size()> formatNames = {
    "jsonl", "csv", "text", "foundry", "roll20", "statblock"};

// The export format a batch format stands for, if any.
std::optional<ExportFormat> exportFormatOf(BatchFormat format) {
    switch (format) {
        case BatchFormat::Foundry:
            return ExportFormat::Foundry;
        case BatchFormat::Roll20:
            return ExportFormat::Roll20;
        case BatchFormat::Statblock:
            return ExportFormat::Statblock;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string_view batchFormatName(BatchFormat format) {
    return formatNames[static_cast<std::size_t>(format)];
}

std::optional<BatchFormat> batchFormatFromName(std::string_view name) {
    for (const BatchFormat format : batchFormats) {
        if (batchFormatName(format) == name) {
            return format;
        }
    }
    return std::nullopt;
}

void appendBatchHeader(std::string& out, const BatchWriting& writing, const RuleTables& rules) {
    if (writing.format == BatchFormat::Csv) {
        appendCsvHeader(out, rules, writing.names);
    } else if (const auto format = exportFormatOf(writing.format)) {
        appendExportStart(out, *format, rules, writing.count);
    }
}

void appendBatchCharacter(std::string& out, const BatchWriting& writing,
                          const PreparedSheet& prepared, const RunRecord& record,
                          std::int64_t number, std::string_view name) {
    switch (writing.format) {
        case BatchFormat::Jsonl:
            appendSheetJson(out, prepared, SheetRows(prepared.screen), record, JsonLayout::OneLine,
                            name);
            out.push_back('\n');
            return;
        case BatchFormat::Csv:
            if (writing.names) {
                appendCsvRow(out, finishedCharacter(prepared, record, std::string(name)),
                             prepared.rules);
            } else {
                appendCsvRow(out, prepared.className, prepared.sheet, prepared.rules);
            }
            return;
        case BatchFormat::Text:
            if (number > 0) {
                out.push_back('\f');
            }
            out += SheetRows(prepared.screen).text();
            return;
        default:
            appendExportCharacter(out, *exportFormatOf(writing.format),
                                  finishedCharacter(prepared, record, std::string(name)),
                                  prepared.rules, number, writing.count);
    }
}

void appendBatchEnd(std::string& out, const BatchWriting& writing) {
    if (const auto format = exportFormatOf(writing.format)) {
        appendExportEnd(out, *format, writing.count);
    }
}

}  // namespace kalvix
