/*
 * Builds a prepared sheet's text and JSON downloads under one base name.
 */
#include "app/SheetDownload.h"

#include "app/ScreenText.h"
#include "app/SheetJson.h"

namespace kalvix {

SheetDownload SheetDownloads::prepared(const PreparedSheet& prepared, const RunRecord& record,
                                       const LocalDateTime& now) {
    // Later preparations reuse the stored name, so a changed time does not rename the files.
    if (prepared.timesPrepared == 1 || name_.empty()) {
        name_ = keptSheetName(now, prepared.className,
                              prepared.rules.raceName(prepared.sheet.raceIndex));
    }
    return {name_ + ".txt", screenText(prepared.screen), name_ + ".json",
            sheetJsonText(prepared, record)};
}

}  // namespace kalvix
