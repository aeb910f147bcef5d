#include "export/ExportFormat.h"

#include "export/CsvTable.h"
#include "export/FoundryActor.h"
#include "export/Roll20Character.h"
#include "export/StatBlock.h"
#include "json/JsonWriter.h"

namespace kalvix {

namespace {

constexpr std::array<std::string_view, exportFormats.size()> formatNames = {
    "foundry", "roll20", "statblock", "csv"};

bool isJson(ExportFormat format) {
    return format == ExportFormat::Foundry || format == ExportFormat::Roll20;
}

}  // namespace

std::string_view exportFormatName(ExportFormat format) {
    return formatNames[static_cast<std::size_t>(format)];
}

std::optional<ExportFormat> exportFormatFromName(std::string_view name) {
    for (const ExportFormat format : exportFormats) {
        if (exportFormatName(format) == name) {
            return format;
        }
    }
    return std::nullopt;
}

std::string_view exportFileExtension(ExportFormat format) {
    switch (format) {
        case ExportFormat::Statblock:
            return ".txt";
        case ExportFormat::Csv:
            return ".csv";
        default:
            return ".json";
    }
}

void appendExportStart(std::string& out, ExportFormat format, const RuleTables& rules,
                       std::int64_t count) {
    if (format == ExportFormat::Csv) {
        appendCsvHeader(out, rules, true);
    } else if (isJson(format) && count != 1) {
        out += "[\n";
    }
}

void appendExportCharacter(std::string& out, ExportFormat format,
                           const FinishedCharacter& character, const RuleTables& rules,
                           std::int64_t index, std::int64_t count) {
    switch (format) {
        case ExportFormat::Foundry:
        case ExportFormat::Roll20: {
            if (index > 0) {
                out += ",\n";
            }
            {
                JsonWriter json(out, JsonLayout::Indented);
                if (format == ExportFormat::Foundry) {
                    writeFoundryActor(json, character, rules);
                } else {
                    writeRoll20Character(json, character, rules);
                }
            }
            if (count == 1) {
                out.push_back('\n');
            }
            return;
        }
        case ExportFormat::Statblock:
            if (index > 0) {
                out.push_back('\n');
            }
            appendStatBlock(out, character, rules);
            return;
        case ExportFormat::Csv:
            appendCsvRow(out, character, rules);
            return;
    }
}

void appendExportEnd(std::string& out, ExportFormat format, std::int64_t count) {
    if (isJson(format) && count != 1) {
        out += count == 0 ? "]\n" : "\n]\n";
    }
}

std::string exportText(ExportFormat format, const std::vector<FinishedCharacter>& characters,
                       const RuleTables& rules) {
    const auto count = static_cast<std::int64_t>(characters.size());
    std::string text;
    appendExportStart(text, format, rules, count);
    for (std::int64_t i = 0; i < count; ++i) {
        appendExportCharacter(text, format, characters[static_cast<std::size_t>(i)], rules, i,
                              count);
    }
    appendExportEnd(text, format, count);
    return text;
}

}  // namespace kalvix
