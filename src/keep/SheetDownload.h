#pragma once

#include <string>

#include "driver/PreparedSheet.h"
#include "keep/KeptSheetName.h"
#include "record/RunRecord.h"

namespace kalvix {

// A prepared sheet as the files a web page offers for download: the same
// two files, text and JSON, under the same name as a kept character.
struct SheetDownload {
    std::string textName;
    std::string text;
    std::string jsonName;
    std::string json;
};

// Names the downloads of one run's characters: every preparation of the same
// character keeps the name given at its first, as kept sheets do.
class SheetDownloads {
  public:
    SheetDownload prepared(const PreparedSheet& prepared, const RunRecord& record,
                           const LocalDateTime& now);

  private:
    std::string name_;
};

}  // namespace kalvix
