#include "keep/SheetDownload.h"

#include "sheetfile/ScreenText.h"
#include "sheetfile/SheetJson.h"

namespace kalvix {

SheetDownload SheetDownloads::prepared(const PreparedSheet& prepared, const RunRecord& record,
                                       const LocalDateTime& now) {
    if (namesCharacterFiles(prepared, !name_.empty())) {
        name_ = keptSheetName(now, prepared);
    }
    const SheetRows rows(prepared.screen);
    return {name_ + ".txt", rows.text(), name_ + ".json", sheetJsonText(prepared, rows, record)};
}

}  // namespace kalvix
