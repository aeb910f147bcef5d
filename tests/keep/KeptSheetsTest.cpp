#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <csignal>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "files/AtomicFile.h"
#include "keep/KeptSheetName.h"
#include "keep/KeptSheets.h"
#include "keep/KeptSheetsFolder.h"
#include "sheetfile/SheetJson.h"
#include "keep/SheetDestination.h"
#include "support/FileSizeLimit.h"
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
    SheetDestination print{SheetDestination::KeptSheets{folder, [this] { return time; },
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
    SheetDestination print{SheetDestination::KeptSheets{folder,
                                            [] { return LocalDateTime{2026, 12, 23, 18, 40, 12}; },
                                            environmentOf({{"HOME", home.path().string()}})}};
    print.sheetPrepared(SampleSheet("hero").prepared(1), RunRecord{});
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(print.finish(out, err), 0);
    EXPECT_EQ(err.str(),
              "kalvix: sheet kept in ~/data\\x1b[2J/kalvix/sheets/"
              "2026-12-23T184012-armsman-human.txt" + std::string(keptSheetNamingHint) + "\n");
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
    EXPECT_EQ(kept.err.str(), "kalvix: sheet kept in ~/data/kalvix/sheets/" + a + ".txt" +
                                  std::string(keptSheetNamingHint) + "\nkalvix: sheet kept in ~/data/kalvix/sheets/" + b +
                                  ".txt" + std::string(keptSheetNamingHint) + "\n");

    // A third character in the same second, of another program, does not
    // take the second's files.
    SheetDestination other{SheetDestination::KeptSheets{kept.folder, [&kept] { return kept.time; },
                                            environmentOf({{"HOME", kept.home.path().string()}})}};
    other.sheetPrepared(SampleSheet("third hero", 6, 8).prepared(1), RunRecord{});
    EXPECT_EQ(readFile(kept.folder + "/" + b + ".txt"), "second hero\n" + std::string(23, '\n'));
    EXPECT_EQ(readFile(kept.folder + "/" + b + "-2.txt"), "third hero\n" + std::string(23, '\n'));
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
    SheetDestination print(
        SheetDestination::KeptSheets{std::nullopt, [] { return LocalDateTime{}; }, environmentOf({})});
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

    {
        const testing::FileSizeLimit limit(10);
        ASSERT_TRUE(limit.set());
        kept.print.sheetPrepared(SampleSheet("hero, changed").prepared(2), RunRecord{});
    }

    EXPECT_EQ(readFile(base + ".txt"), oldText);
    EXPECT_EQ(readFile(base + ".json"), oldJson);
    EXPECT_EQ(kept.names().size(), 2u);
    EXPECT_EQ(kept.print.finish(kept.out, kept.err), printFailedStatus);
    EXPECT_NE(kept.err.str().find("File too large"), std::string::npos) << kept.err.str();
}

// Another character's JSON file left without its text file (a crash, a
// file moved away by hand) keeps its name: the new pair takes the next one.
TEST(KeptSheetsTest, AJsonFileLeftWithoutItsTextIsNotWrittenOver) {
    KeptPrint kept;
    const std::string a = "2026-12-23T184012-armsman-human";
    fs::create_directories(kept.folder);
    const std::string older = sheetJsonText(SampleSheet("older hero").prepared(1), RunRecord{});
    testing::writeFile(kept.folder + "/" + a + ".json", older);
    kept.print.sheetPrepared(SampleSheet("hero").prepared(1), RunRecord{});
    EXPECT_EQ(kept.names(), (std::vector<std::string>{a + "-2.json", a + "-2.txt", a + ".json"}));
    EXPECT_EQ(readFile(kept.folder + "/" + a + ".json"), older);
    EXPECT_EQ(readFile(kept.folder + "/" + a + "-2.txt"), "hero\n" + std::string(23, '\n'));
    EXPECT_EQ(kept.print.finish(kept.out, kept.err), 0);
    EXPECT_EQ(kept.err.str(), "kalvix: sheet kept in ~/data/kalvix/sheets/" + a + "-2.txt" + std::string(keptSheetNamingHint) + "\n");
}

// A file system that refuses a second name for a file (exFAT, FAT, many
// shared folders) or any change of mode (FAT): each pair is still kept whole
// under a free name, a name left over is not written over, and nothing else
// is left in the folder. tests/files/no_hard_links.sh does the same on a
// real exFAT.
TEST(KeptSheetsTest, WithoutHardLinksOrModesEachPairIsStillKeptWhole) {
    struct Refused {
        const char* what;
        int linkError;
        int modeError;
    };
    static int linkError = 0;
    static int modeError = 0;
    const FileSystemCalls system = fileSystemCalls();
    const Refused cases[] = {
        {"link refused as exFAT refuses it", EPERM, 0},
        {"link not supported", EOPNOTSUPP, 0},
        {"link not implemented", ENOSYS, 0},
        {"no modes either, as FAT through FUSE", ENOSYS, ENOSYS},
        {"links, but no modes", 0, EPERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        linkError = c.linkError;
        modeError = c.modeError;
        fileSystemCalls().link = [](const char* from, const char* to) {
            errno = linkError;
            return linkError == 0 ? ::link(from, to) : -1;
        };
        fileSystemCalls().fchmod = [](int fd, unsigned mode) {
            errno = modeError;
            return modeError == 0 ? ::fchmod(fd, mode) : -1;
        };
        KeptPrint kept;
        const std::string a = "2026-12-23T184012-armsman-human";
        fs::create_directories(kept.folder);
        const std::string older = sheetJsonText(SampleSheet("older hero").prepared(1), RunRecord{});
        testing::writeFile(kept.folder + "/" + a + "-2.json", older);
        kept.print.sheetPrepared(SampleSheet("first hero").prepared(1), RunRecord{});
        kept.print.sheetPrepared(SampleSheet("first hero, again").prepared(2), RunRecord{});
        kept.print.sheetPrepared(SampleSheet("second hero").prepared(1), RunRecord{});
        fileSystemCalls() = system;
        EXPECT_EQ(kept.names(), (std::vector<std::string>{a + "-2.json", a + "-3.json",
                                                          a + "-3.txt", a + ".json", a + ".txt"}));
        EXPECT_EQ(readFile(kept.folder + "/" + a + ".txt"),
                  "first hero, again\n" + std::string(23, '\n'));
        EXPECT_NE(readFile(kept.folder + "/" + a + ".json").find("\"first hero, again\""),
                  std::string::npos);
        EXPECT_EQ(readFile(kept.folder + "/" + a + "-2.json"), older);
        EXPECT_EQ(readFile(kept.folder + "/" + a + "-3.txt"),
                  "second hero\n" + std::string(23, '\n'));
        EXPECT_NE(readFile(kept.folder + "/" + a + "-3.json").find("\"second hero\""),
                  std::string::npos);
        EXPECT_EQ(kept.print.finish(kept.out, kept.err), 0) << kept.err.str();
    }
}

// Programs keeping characters of the same class and race in the same second
// (a frozen clock) all start at one name: each character must end up whole
// under a name of its own, its text file beside its own JSON file, and each
// program must name the file that holds its character.
TEST(KeptSheetsTest, ProgramsKeepingInTheSameSecondNeverShareOrMixAPair) {
    const std::string name = "2026-12-23T184012-armsman-human";
    for (const int programs : {2, 4}) {
        for (int round = 0; round < 50; ++round) {
            SCOPED_TRACE(std::to_string(programs) + " programs, round " + std::to_string(round));
            TempFolder home;
            const std::string folder = home / "data/kalvix/sheets";
            std::array<int, 2> start{};
            ASSERT_EQ(::pipe(start.data()), 0);
            std::vector<pid_t> children;
            for (int k = 0; k < programs; ++k) {
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    ::close(start[1]);
                    char go = 0;
                    // All wait here, then keep at once.
                    (void)!::read(start[0], &go, 1);
                    SampleSheet hero("hero " + std::to_string(k));
                    hero.sheet.score[1] = static_cast<std::int16_t>(10 + k);
                    SheetDestination print{SheetDestination::KeptSheets{
                        folder, [] { return LocalDateTime{2026, 12, 23, 18, 40, 12}; },
                        environmentOf({})}};
                    print.sheetPrepared(hero.prepared(1), RunRecord{});
                    std::ostringstream out;
                    std::ostringstream err;
                    const int status = print.finish(out, err);
                    testing::writeFile(home / ("note-" + std::to_string(k)), err.str());
                    ::_exit(status);
                }
                children.push_back(child);
            }
            ::close(start[0]);
            ::close(start[1]);
            for (const pid_t child : children) {
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            }

            std::vector<std::string> texts;
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.path().extension() == ".txt") {
                    texts.push_back(entry.path().string());
                }
            }
            ASSERT_EQ(texts.size(), static_cast<std::size_t>(programs));
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
                      2 * programs);
            for (int k = 0; k < programs; ++k) {
                const std::string note = readFile(home / ("note-" + std::to_string(k)));
                const std::string prefix = "kalvix: sheet kept in " + folder + "/";
                const std::string end = ".txt" + std::string(keptSheetNamingHint) + "\n";
                ASSERT_TRUE(note.starts_with(prefix) && note.ends_with(end)) << note;
                const std::string text =
                    note.substr(22, note.size() - 22 - end.size() + std::string_view(".txt").size());
                EXPECT_EQ(readFile(text),
                          "hero " + std::to_string(k) + "\n" + std::string(23, '\n'));
                const auto json =
                    nlohmann::json::parse(readFile(text.substr(0, text.size() - 4) + ".json"));
                EXPECT_EQ(json["screen"][0], "hero " + std::to_string(k));
                EXPECT_EQ(json["characteristics"][0]["score"], 10 + k);
                EXPECT_TRUE(fs::path(text).filename().string().starts_with(name));
            }
        }
    }
}

// The disk filling up between the two files of a pair (past the file size
// limit, which holds for root too): both files are kept, or neither, and the
// message says which.
TEST(KeptSheetsTest, ADiskFullBetweenTheTwoFilesKeepsBothOrNeither) {
    const std::string base = "2026-12-23T184012-armsman-human";
    const struct {
        const char* what;
        bool keptBefore;
        std::string message;
    } cases[] = {
        {"a new character", false,
         "cannot keep the sheet in '@': its JSON file cannot be written: File too large; neither "
         "file was kept"},
        {"the next preparation", true,
         "cannot rewrite the sheet kept in '@/" + base +
             ".txt': its JSON file cannot be written: File too large; both files stay as they "
             "were"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeptPrint kept;
        if (c.keptBefore) {
            kept.print.sheetPrepared(SampleSheet("hero").prepared(1), RunRecord{});
        }
        const std::vector<std::string> before =
            c.keptBefore ? kept.names() : std::vector<std::string>{};
        const std::string oldText = c.keptBefore ? readFile(kept.folder + "/" + base + ".txt") : "";

        // Room for the text file (24 short rows), not for the JSON file.
        {
            const testing::FileSizeLimit limit(200);
            ASSERT_TRUE(limit.set());
            kept.print.sheetPrepared(SampleSheet("hero, changed").prepared(c.keptBefore ? 2 : 1),
                                     RunRecord{});
        }

        // Nothing else in the folder: no half pair, no temporary.
        EXPECT_EQ(fs::exists(kept.folder) ? kept.names() : std::vector<std::string>{}, before);
        if (c.keptBefore) {
            EXPECT_EQ(readFile(kept.folder + "/" + base + ".txt"), oldText);
        }
        EXPECT_EQ(kept.print.finish(kept.out, kept.err), printFailedStatus);
        std::string message = c.message;
        message.replace(message.find('@'), 1, kept.folder);
        const std::string keptNote =
            c.keptBefore ? "kalvix: sheet kept in ~/data/kalvix/sheets/" + base + ".txt" + std::string(keptSheetNamingHint) + "\n" : "";
        EXPECT_EQ(kept.err.str(), keptNote + "kalvix: " + message + "\n");
    }
}

}  // namespace
}  // namespace kalvix
