#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "files/KeptSheetName.h"
#include "files/KeptSheets.h"
#include "files/KeptSheetsFolder.h"
#include "print/SheetPrint.h"
#include "support/SampleSheet.h"
#include "support/SheetSamples.h"
#include "support/TempFolder.h"

namespace kalvix {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::SampleSheet;
using testing::TempFolder;

Environment environmentOf(const std::map<std::string, std::string>& variables) {
    return [variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

TEST(KeptSheetsTest, TheFolderFollowsTheXdgBaseDirectoryRules) {
    const struct {
        std::map<std::string, std::string> variables;
        std::optional<std::string> folder;
    } cases[] = {
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/pat"}}, "/data/kalvix/sheets"},
        {{{"XDG_DATA_HOME", "/data/"}}, "/data/kalvix/sheets"},
        {{{"HOME", "/home/pat"}}, "/home/pat/.local/share/kalvix/sheets"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/pat"}}, "/home/pat/.local/share/kalvix/sheets"},
        // A relative path is no XDG path: it is ignored.
        {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/pat"}},
         "/home/pat/.local/share/kalvix/sheets"},
        {{{"XDG_DATA_HOME", "/"}}, "/kalvix/sheets"},
        {{}, std::nullopt},
        {{{"HOME", ""}}, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& [name, value] : c.variables) {
            shown += name + "='" + value + "' ";
        }
        SCOPED_TRACE(shown);
        EXPECT_EQ(keptSheetsFolder(environmentOf(c.variables)), c.folder);
    }
}

TEST(KeptSheetsTest, NamesAndPathsForThePlayer) {
    const LocalDateTime time{2026, 1, 2, 3, 4, 5};
    EXPECT_EQ(keptSheetName(time, "Armsman", "Human"), "2026-01-02T030405-armsman-human");
    EXPECT_EQ(keptSheetName(time, "Scientist:Research", "Pithecine"),
              "2026-01-02T030405-scientist-research-pithecine");
    EXPECT_EQ(keptSheetName({2026, 12, 23, 18, 40, 12}, "Medi-Tech", "Avian"),
              "2026-12-23T184012-medi-tech-avian");

    const Environment home = environmentOf({{"HOME", "/home/pat"}});
    EXPECT_EQ(pathForPlayer("/home/pat/.local/share/x.txt", home), "~/.local/share/x.txt");
    EXPECT_EQ(pathForPlayer("/home/patricia/x.txt", home), "/home/patricia/x.txt");
    EXPECT_EQ(pathForPlayer("/data/x.txt", environmentOf({})), "/data/x.txt");
}

struct KeptPrint {
    TempFolder home;
    std::string folder = home / "data/kalvix/sheets";
    LocalDateTime time{2026, 12, 23, 18, 40, 12};
    SheetPrint print{SheetPrint::KeptSheets{folder, [this] { return time; },
                                            environmentOf({{"HOME", home.path().string()}})}};
    std::ostringstream out;
    std::ostringstream err;

    ~KeptPrint() { testing::keepSheetSamplesIn(home.path()); }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

// A folder name from the environment cannot send control sequences to the
// terminal through the note that names the kept file.
TEST(KeptSheetsTest, TheNoteEscapesControlCharactersInTheFolder) {
    TempFolder home;
    const std::string folder = home / "data\x1b[2J/kalvix/sheets";
    SheetPrint print{SheetPrint::KeptSheets{folder,
                                            [] { return LocalDateTime{2026, 12, 23, 18, 40, 12}; },
                                            environmentOf({{"HOME", home.path().string()}})}};
    print.sheetPrepared(SampleSheet("hero").prepared(1), RunRecord{});
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(print.finish(out, err), 0);
    EXPECT_EQ(err.str(),
              "kalvix: sheet kept in ~/data\\x1b[2J/kalvix/sheets/"
              "2026-12-23T184012-armsman-human.txt\n");
    testing::keepSheetSamplesIn(home.path());
}

// One pair of files per character: a second preparation of the same
// character replaces its pair, the next character gets a pair of its own
// even within the same second.
TEST(KeptSheetsTest, EachCharacterIsKeptOnceAsTextAndJson) {
    KeptPrint kept;
    const SampleSheet first("first hero");
    kept.print.sheetPrepared(first.prepared(1), RunRecord{});
    kept.print.sheetPrepared(SampleSheet("first hero, again").prepared(2), RunRecord{});
    kept.print.sheetPrepared(SampleSheet("second hero", 6, 8).prepared(1), RunRecord{});

    const std::string a = "2026-12-23T184012-armsman-human";
    const std::string b = "2026-12-23T184012-astronaut-avian";
    EXPECT_EQ(kept.names(),
              (std::vector<std::string>{a + ".json", a + ".txt", b + ".json", b + ".txt"}));
    EXPECT_EQ(readFile(kept.folder + "/" + a + ".txt"),
              "first hero, again\n" + std::string(23, '\n'));
    EXPECT_NE(readFile(kept.folder + "/" + a + ".json").find("\"first hero, again\""),
              std::string::npos);
    struct stat status {};
    ASSERT_EQ(::stat(kept.folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((kept.home / "data").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    EXPECT_EQ(kept.print.finish(kept.out, kept.err), 0);
    EXPECT_EQ(kept.out.str(), "");
    EXPECT_EQ(kept.err.str(), "kalvix: sheet kept in ~/data/kalvix/sheets/" + a +
                                  ".txt\nkalvix: sheet kept in ~/data/kalvix/sheets/" + b +
                                  ".txt\n");

    // A third character in the same second does not take the second's files.
    EXPECT_EQ(unusedSheetName(kept.folder, b), b + "-2");
}

TEST(KeptSheetsTest, AFolderThatCannotBeMadeLosesTheSheetButNotTheGame) {
    KeptPrint kept;
    testing::writeFile(kept.home / "data", "a file where the folder would go");
    kept.print.sheetPrepared(SampleSheet("hero").prepared(1), RunRecord{});
    kept.print.sheetPrepared(SampleSheet("hero").prepared(2), RunRecord{});
    EXPECT_EQ(kept.print.finish(kept.out, kept.err), printFailedStatus);
    EXPECT_EQ(kept.err.str(), "kalvix: cannot create the folder '" + kept.home / "data/kalvix" +
                                  "': Not a directory (2 prepared sheets were not written)\n");
}

TEST(KeptSheetsTest, WithoutAFolderNothingIsKept) {
    SheetPrint print(
        SheetPrint::KeptSheets{std::nullopt, [] { return LocalDateTime{}; }, environmentOf({})});
    print.sheetPrepared(SampleSheet("hero").prepared(), RunRecord{});
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(print.finish(out, err), printFailedStatus);
    EXPECT_EQ(err.str(),
              "kalvix: cannot keep the sheet: neither XDG_DATA_HOME nor HOME names a folder\n");
}

// A write that fails half-way (past the file size limit, which holds for
// root too, standing in for a full disk) keeps the character as it was kept
// before.
TEST(KeptSheetsTest, AFailedWriteKeepsTheOlderFiles) {
    KeptPrint kept;
    kept.print.sheetPrepared(SampleSheet("hero").prepared(1), RunRecord{});
    const std::string base = kept.folder + "/2026-12-23T184012-armsman-human";
    const std::string oldText = readFile(base + ".txt");
    const std::string oldJson = readFile(base + ".json");

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 10;
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    kept.print.sheetPrepared(SampleSheet("hero, changed").prepared(2), RunRecord{});
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(readFile(base + ".txt"), oldText);
    EXPECT_EQ(readFile(base + ".json"), oldJson);
    EXPECT_EQ(kept.names().size(), 2u);
    EXPECT_EQ(kept.print.finish(kept.out, kept.err), printFailedStatus);
    EXPECT_NE(kept.err.str().find("File too large"), std::string::npos) << kept.err.str();
}

}  // namespace
}  // namespace kalvix
