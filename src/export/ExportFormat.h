#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/RuleTables.h"
#include "sheetfile/FinishedCharacter.h"

namespace kalvix {

// The formats the tabletops take (docs/exports.md). Each writes one
// character or many into one file: an actor document or a character file
// alone for one, a JSON list of them for more; paragraphs of text; a table.
enum class ExportFormat { Foundry, Roll20, Statblock, Csv };

inline constexpr std::array<ExportFormat, 4> exportFormats = {
    ExportFormat::Foundry, ExportFormat::Roll20, ExportFormat::Statblock, ExportFormat::Csv};
std::string_view exportFormatName(ExportFormat format);
std::optional<ExportFormat> exportFormatFromName(std::string_view name);
// ".json", ".txt" or ".csv", for the name of a file of the format.
std::string_view exportFileExtension(ExportFormat format);

// A file of `count` characters, written a part at a time: what comes before
// the first, then character `index` (from 0) in turn, then what comes after
// the last. A batch writes its characters so, as they are made.
void appendExportStart(std::string& out, ExportFormat format, const RuleTables& rules,
                       std::int64_t count);
void appendExportCharacter(std::string& out, ExportFormat format,
                           const FinishedCharacter& character, const RuleTables& rules,
                           std::int64_t index, std::int64_t count);
void appendExportEnd(std::string& out, ExportFormat format, std::int64_t count);

// The whole file of the characters.
std::string exportText(ExportFormat format, const std::vector<FinishedCharacter>& characters,
                       const RuleTables& rules);

}  // namespace kalvix
