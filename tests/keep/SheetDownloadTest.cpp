#include <gtest/gtest.h>

#include <string>

#include "sheetfile/ScreenText.h"
#include "keep/SheetDownload.h"
#include "sheetfile/SheetJson.h"
#include "support/SampleSheet.h"

namespace kalvix {
namespace {

using testing::SampleSheet;

constexpr LocalDateTime firstTime{2026, 12, 23, 18, 40, 12};
constexpr LocalDateTime laterTime{2026, 12, 23, 18, 41, 5};

TEST(SheetDownloadTest, TheFilesOfAKeptCharacter) {
    const SampleSheet sample("Starvellion Character Generator - Complete", 2, 7);
    RunRecord record;
    record.keys = {"b", " "};
    SheetDownloads downloads;
    const SheetDownload files = downloads.prepared(sample.prepared(), record, firstTime);
    EXPECT_EQ(files.textName, "2026-12-23T184012-tech-ursoid.txt");
    EXPECT_EQ(files.jsonName, "2026-12-23T184012-tech-ursoid.json");
    EXPECT_EQ(files.text, screenText(sample.screen));
    EXPECT_EQ(files.json, sheetJsonText(sample.prepared(), record));
}

TEST(SheetDownloadTest, ACharacterPreparedAgainKeepsItsNameAndTheNextIsNamedAfresh) {
    const SampleSheet first("first");
    const SampleSheet second("second", 6, 8);
    const RunRecord record;
    SheetDownloads downloads;
    EXPECT_EQ(downloads.prepared(first.prepared(1), record, firstTime).textName,
              "2026-12-23T184012-armsman-human.txt");
    const SheetDownload again = downloads.prepared(first.prepared(2), record, laterTime);
    EXPECT_EQ(again.textName, "2026-12-23T184012-armsman-human.txt");
    EXPECT_EQ(again.jsonName, "2026-12-23T184012-armsman-human.json");
    EXPECT_EQ(downloads.prepared(second.prepared(1), record, laterTime).textName,
              "2026-12-23T184105-astronaut-avian.txt");
}

}  // namespace
}  // namespace kalvix
