#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "driver/PreparedSheet.h"
#include "record/RunRecord.h"

namespace kalvix {

// How a batch writes its characters.
enum class BatchFormat {
    // JSON Lines: each character's JSON sheet on one line, the very document
    // a kept .json file holds (written on one line).
    Jsonl,
    // A table (RFC 4180): a header row, then one row per character.
    Csv,
    // The sheets' 24 rows, a form feed between one sheet and the next.
    Text,
    // The tabletops' formats, as --export writes them (export/ExportFormat.h).
    Foundry,
    Roll20,
    Statblock,
};

inline constexpr std::array<BatchFormat, 6> batchFormats = {
    BatchFormat::Jsonl,   BatchFormat::Csv,    BatchFormat::Text,
    BatchFormat::Foundry, BatchFormat::Roll20, BatchFormat::Statblock};
std::string_view batchFormatName(BatchFormat format);
std::optional<BatchFormat> batchFormatFromName(std::string_view name);

// What the bytes of a batch depend on besides its characters.
struct BatchWriting {
    BatchFormat format = BatchFormat::Jsonl;
    // How many characters the batch holds.
    std::int64_t count = 1;
    // Each character has a name (--names): JSON Lines sheets hold it, and
    // the CSV table ends in the columns name, code and id, as the export's.
    bool names = false;
};

// What comes before the first character: the CSV header row, the opening
// of a JSON list of many, else nothing.
void appendBatchHeader(std::string& out, const BatchWriting& writing, const RuleTables& rules);

// Character `number` (from 0) as the format writes it, with its name (empty
// without --names).
void appendBatchCharacter(std::string& out, const BatchWriting& writing,
                          const PreparedSheet& prepared, const RunRecord& record,
                          std::int64_t number, std::string_view name);

// What comes after the last character: the end of a JSON list of many.
void appendBatchEnd(std::string& out, const BatchWriting& writing);

}  // namespace kalvix
