#pragma once

#include <array>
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
};

inline constexpr std::array<BatchFormat, 3> batchFormats = {BatchFormat::Jsonl, BatchFormat::Csv,
                                                            BatchFormat::Text};
std::string_view batchFormatName(BatchFormat format);
std::optional<BatchFormat> batchFormatFromName(std::string_view name);

// What comes before the first character: the CSV header row, else nothing.
void appendBatchHeader(std::string& out, BatchFormat format, const RuleTables& rules);

// One character as the format writes it; `first` for the first of the batch.
void appendBatchCharacter(std::string& out, BatchFormat format, const PreparedSheet& prepared,
                          const RunRecord& record, bool first);

// A CSV field: as it is, or quoted with its quotes doubled when it holds a
// comma, a quote or a line end.
void appendCsvField(std::string& out, std::string_view text);

}  // namespace kalvix
