#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "keep/SheetDestination.h"
#include "app/ReplayCheck.h"
#include "console/ScriptedTerminal.h"
#include "dice/SteppingClock.h"
#include "keys/KeyCodes.h"
#include "sheetfile/ScreenText.h"
#include "record/CodeText.h"
#include "record/RecordCode.h"
#include "support/FakeHost.h"
#include "support/PlayedGame.h"

namespace kalvix {
namespace {

using json = nlohmann::ordered_json;
using testing::FakeHost;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// The two streams are kept apart, so that a test can demand silence on one of them while it
// compares the other.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// What a game was set up with.
struct Played {
    DiceMode dice;
    std::uint32_t startState;
    // Copied out of the setup, so that it can still be compared after the run has ended; empty
    // when the game was started without a replay.
    std::optional<RunRecord> replay;
};

// Runs the program with a game that must not be played unless `played` is
// given; the host has no terminal unless `terminal`.
Result run(const std::vector<std::string>& arguments, bool terminal = false,
           std::vector<Played>* played = nullptr) {
    FakeHost fake;
    fake.terminal = terminal;
    std::ostringstream out;
    std::ostringstream err;
    // The callback stands where the game would be played. Without a list from the caller the mere
    // call fails the test, so each run() that passes none also checks that no game starts; with a
    // list, the setup is added to it and the test looks at it afterwards.
    const int status = runApplication(arguments, fake.host([played](const GameSetup& setup) {
        EXPECT_NE(played, nullptr) << "the game was played";
        if (played != nullptr) {
            played->push_back({setup.dice, setup.startState,
                               setup.replay ? std::optional(*setup.replay) : std::nullopt});
        }
        return 0;
    }),
                                      out, err);
    return {status, out.str(), err.str()};
}

// A character played by the program's player, as its JSON sheet and text.
struct Character {
    std::string json;
    // The same sheet as plain rows, which is what --print-to - must write.
    std::string text;
};

// Call through ASSERT_NO_FATAL_FAILURE: a game that prepared no sheet ends
// the test there.
void playCharacter(Character& hero) {
    const auto game = testing::playByProgram(testing::choicesOf('F', Gender::Female), 1);
    ASSERT_EQ(game.sheets.size(), 1u);
    hero = {game.sheets.front().json, screenText(game.sheets.front().screen)};
}

// The headless replay: a game master checks a shared character without a
// terminal and gets its rows.
TEST(ReplayRunTest, WithoutATerminalTheReplayPrintsTheSheet) {
    Character hero;
    ASSERT_NO_FATAL_FAILURE(playCharacter(hero));
    TempFolder folder;
    writeFile(folder / "hero.json", hero.json);

    const Result result = run({"--replay", folder / "hero.json", "--print-to", "-"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, hero.text);
    EXPECT_EQ(result.err, "");

    // Into a JSON file: the same document again.
    const Result toFile =
        run({"--replay", folder / "hero.json", "--print-to", folder / "again.json"});
    EXPECT_EQ(toFile.status, 0);
    // The comparison is of the whole text, so the replay has to rebuild the record and the other
    // members as well as the screen, in the same order and layout.
    EXPECT_EQ(readFile(folder / "again.json"), hero.json);
    testing::keepSheetSample(readFile(folder / "again.json"));
}

TEST(ReplayRunTest, OnATerminalTheGameGetsTheCheckedRecord) {
    Character hero;
    ASSERT_NO_FATAL_FAILURE(playCharacter(hero));
    TempFolder folder;
    writeFile(folder / "hero.json", hero.json);
    std::vector<Played> played;
    // On a terminal and without --print-to, the sheet isn't printed: the record is checked and
    // then handed to the game, whose start is noted in played.
    const Result result = run({"--replay", folder / "hero.json"}, true, &played);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(played.size(), 1u);
    // The next line dereferences the optional, so the test must stop here if the game was started
    // without a record.
    ASSERT_TRUE(played.front().replay.has_value());
    EXPECT_EQ(*played.front().replay, readSheetFile(hero.json).record);
}

// Each unusable or changed file gets one line and its status, and no game is
// played, on a terminal or not.
TEST(ReplayRunTest, BadFilesAreRefusedBeforeAnyGame) {
    Character played;
    ASSERT_NO_FATAL_FAILURE(playCharacter(played));
    const json hero = json::parse(played.json);
    const auto changed = [&hero](auto change) {
        json copy = hero;
        change(copy);
        return copy.dump();
    };
    const std::string prefix = "kalvix: cannot replay '";
    const struct {
        const char* what;
        std::string contents;
        int status;
        std::string reason;
    } cases[] = {
        {"not JSON", "Physique - 12\n", 2, "the file is not JSON"},
        {"cut short", hero.dump().substr(0, 200), 2, "the file is not JSON"},
        {"another format", changed([](json& j) { j["format"] = "someone-else"; }), 2,
         "the file is not a kalvix sheet (its \"format\" is not \"kalvix-sheet\")"},
        {"a later version", changed([](json& j) { j["formatVersion"] = 3; }), 2,
         "the sheet's format version 3 is not one this program knows (it reads versions 1 to 2)"},
        {"no record", changed([](json& j) { j.erase("record"); }), 2, "the file has no \"record\""},
        {"record not an object", changed([](json& j) { j["record"] = json::array(); }), 2,
         "the record is not an object"},
        {"no dice", changed([](json& j) { j["record"].erase("dice"); }), 2,
         "the record has no \"dice\""},
        {"dice not a text", changed([](json& j) { j["record"]["dice"] = 1; }), 2,
         "the record's \"dice\" is not a text"},
        {"start state too large", changed([](json& j) { j["record"]["startState"] = 16777216; }), 2,
         "the record's \"startState\" is not a whole number below 16777216"},
        {"start state negative", changed([](json& j) { j["record"]["startState"] = -1; }), 2,
         "the record's \"startState\" is not a whole number below 16777216"},
        {"start state a fraction", changed([](json& j) { j["record"]["startState"] = 0.5; }), 2,
         "the record's \"startState\" is not a whole number below 16777216"},
        {"readings not a list",
         changed([](json& j) { j["record"]["clockReadings"] = json::object(); }), 2,
         "the record's \"clockReadings\" is not a list"},
        {"no keys", changed([](json& j) { j["record"].erase("keys"); }), 2,
         "the record has no \"keys\""},
        {"a reading as a number", changed([](json& j) { j["record"]["clockReadings"][0] = 43200; }),
         2, "the record's clock reading 43200 is not a time of day HH:MM:SS.hh"},
        {"a key as a number", changed([](json& j) { j["record"]["keys"][0] = 13; }), 2,
         "the record's key 13 is not a key"},
        {"a key as a list", changed([](json& j) { j["record"]["keys"][0] = json::array({"a"}); }),
         2, "the record's key a list is not a key"},
        {"unknown dice", changed([](json& j) { j["record"]["dice"] = "loaded"; }), 2,
         "the record's dice 'loaded' are not known"},
        {"bad key", changed([](json& j) { j["record"]["keys"][0] = "Hyper"; }), 2,
         "the record's key 'Hyper' is not a key"},
        {"bad reading", changed([](json& j) { j["record"]["clockReadings"][0] = "25:00:00.00"; }),
         2, "the record's clock reading '25:00:00.00' is not a time of day HH:MM:SS.hh"},
        // Without P and the key before it, the record stops short of the
        // closing prompts.
        {"keys run out", changed([](json& j) {
             j["record"]["keys"].erase(j["record"]["keys"].size() - 1);
             j["record"]["keys"].erase(j["record"]["keys"].size() - 1);
         }),
         2, "the record's keys run out before the sheet is prepared"},
        // Without its P the record ends at the closing prompts: a sheet kept
        // without P, which this file does not say it is.
        {"P taken out",
         changed([](json& j) { j["record"]["keys"].erase(j["record"]["keys"].size() - 1); }), 1,
         "the replayed sheet differs from the file's 'keptWithoutP'"},
        {"said kept without P", changed([](json& j) { j["keptWithoutP"] = true; }), 1,
         "the replayed sheet differs from the file's 'keptWithoutP'"},
        {"readings run out", changed([](json& j) { j["record"]["clockReadings"] = json::array(); }),
         2, "the record's clock readings run out before the sheet is prepared"},
        {"goes past the end", changed([](json& j) {
             j["record"]["keys"].push_back("Escape");
             j["record"]["keys"].push_back("p");
         }),
         2, "the record ends the game instead of ending at a prepared sheet"},
        {"changed screen", changed([](json& j) { j["screen"][4] = "Physique        -  19"; }), 1,
         "the replayed sheet differs from the file's \"screen\" at row 5"},
        {"changed value",
         changed([](json& j) { j["gender"] = j["gender"] == "Male" ? "Female" : "Male"; }), 1,
         "the replayed sheet differs from the file's 'gender'"},
        {"changed score", changed([](json& j) { j["characteristics"][0]["score"] = 1; }), 1,
         "the replayed sheet differs from the file's 'characteristics'"},
        {"member added", changed([](json& j) { j["experience"] = 5000; }), 1,
         "the replayed sheet differs from the file's 'experience'"},
        {"changed readings", changed([](json& j) {
             for (json& reading : j["record"]["clockReadings"]) {
                 reading = "00:00:00.00";
             }
         }),
         1, "the replayed sheet differs from the file's \"screen\" at row 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        writeFile(folder / "hero.json", c.contents);
        for (const bool terminal : {false, true}) {
            const Result result =
                run({"--replay", folder / "hero.json", "--print-to", "-"}, terminal);
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, prefix + folder / "hero.json" + "': " + c.reason + "\n");
        }
    }

    const Result missing = run({"--replay", "/nonexistent/hero.json", "--print-to", "-"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "kalvix: cannot read '/nonexistent/hero.json': No such file or directory\n");

    const Result withDice = run({"--replay", "hero.json", "--dice=independent"});
    EXPECT_EQ(withDice.status, 2);
    EXPECT_EQ(withDice.err,
              "kalvix: --dice does not go with --replay: the record says how its dice go\n");
}

// A replay file is outside input: whatever it holds or is, the program ends
// at once with one line that shows nothing of it raw (every text from the
// file quoted with its control characters escaped, a long one cut short),
// in time and memory in proportion to the file, which may be no larger than
// a sheet could ever be.
TEST(ReplayRunTest, AReplayFileIsBoundedOutsideInput) {
    Character played;
    ASSERT_NO_FATAL_FAILURE(playCharacter(played));
    // Written without indentation, the document starts with its opening brace and goes straight on
    // to the first member; withMembers relies on that.
    const std::string hero = json::parse(played.json).dump();
    // The hero with `members` put before its own.
    const auto withMembers = [&hero](const std::string& members) {
        // Joins text instead of setting members in a json object, because an object can't hold the
        // same name twice. With "b":2 put before {"a":1}, substr(1) drops the old brace and the
        // result is {"b":2,"a":1}.
        return "{" + members + "," + hero.substr(1);
    };
    const auto manyMembers = [&] {
        std::string members;
        for (int i = 0; i < 200000; ++i) {
            // The comma goes in front of each member but the first; the one after the last member
            // comes from withMembers.
            members += (i == 0 ? "\"m" : ",\"m") + std::to_string(i) + "\":0";
        }
        return withMembers(members);
    };
    // The hero with the value at `pointer` replaced by the JSON `value`.
    const auto changedAt = [&hero](const char* pointer, const char* value) {
        json copy = json::parse(hero);
        copy[json::json_pointer(pointer)] = json::parse(value);
        return copy.dump();
    };
    // Far longer than a message may show: the row that uses it expects the first 64 letters and an
    // ellipsis.
    const std::string longName(100000, 'A');

    TempFolder folder;
    const auto file = [&folder](const std::string& name, const std::string& contents) {
        writeFile(folder / name, contents);
        return folder / name;
    };
    // Opening a pipe for reading normally waits until somebody opens it for writing. Nobody does
    // here, so a program that didn't look at the kind of file first would hang in this row.
    const auto fifo = [&folder] {
        const std::string path = folder / "pipe.json";
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    };
    const auto tooLarge = [&folder] {
        const std::string path = folder / "large.json";
        writeFile(path, "{}");
        // Grows the two bytes to 8388608 + 1 without writing the rest out, one byte past the limit
        // of 8 MiB; the expected message names this size.
        std::filesystem::resize_file(path, (8u << 20) + 1);
        return path;
    };
    // The path returned is that of the link, not of the sheet it points to. This is the one row
    // that must succeed: a link is followed, and what counts is the file behind it.
    const auto link = [&] {
        const std::string target = file("hero.json", hero);
        std::filesystem::create_symlink(target, folder / "link.json");
        return folder / "link.json";
    };
    const std::string read = "cannot read";
    const std::string replay = "cannot replay";
    const struct {
        const char* what;
        // A function and not a finished path, so that each file is made only when its row is
        // reached. A failure while making it is then reported under the name of that row.
        std::function<std::string()> path;
        int status;
        std::string verb;
        std::string reason;
    } cases[] = {
        {"deep nesting beside members",
         [&] {
             // The brackets match, so the text is valid JSON and only the limit on depth can
             // refuse it. The next row never closes its brackets and must get the same message,
             // not the one for a file that isn't JSON.
             return file("deep.json", withMembers("\"deep\":" + std::string(52000, '[') +
                                                  std::string(52000, ']')));
         },
         2, replay,
         "the file nests lists and objects more than 8 deep; a sheet nests them three deep"},
        {"deep nesting never closed", [&] { return file("open.json", std::string(200000, '[')); },
         2, replay,
         "the file nests lists and objects more than 8 deep; a sheet nests them three deep"},
        {"many members", [&] { return file("many.json", manyMembers()); }, 2, replay,
         "the file holds more than 4096 values besides the record's keys and clock readings; a "
         "sheet holds about a hundred"},
        {"a name twice", [&] { return file("twice.json", withMembers("\"gender\":\"Male\"")); }, 2,
         replay, "the file names 'gender' twice in one object"},
        {"/dev/zero", [] { return std::string("/dev/zero"); }, 2, read,
         "it is a character device, not a file"},
        {"a named pipe without a writer", fifo, 2, read, "it is a named pipe, not a file"},
        {"a directory", [&folder] { return folder.path().string(); }, 2, read,
         "it is a directory, not a file"},
        {"past the limit", tooLarge, 2, read, "it is 8388609 bytes, over the limit of 8 MiB"},
        {"a link to a sheet", link, 0, "", ""},
        {"ESC, OSC and BEL in a member's name",
         [&] { return file("esc.json", withMembers("\"\\u001b[2J\\u001b]0;PWNED\\u0007\":1")); }, 1,
         replay, "the replayed sheet differs from the file's '\\x1b[2J\\x1b]0;PWNED\\x07'"},
        {"a long name", [&] { return file("long.json", withMembers("\"" + longName + "\":1")); }, 1,
         replay, "the replayed sheet differs from the file's '" + std::string(64, 'A') + "\u2026'"},
        {"DEL in a value",
         [&] {
             return file("del.json", changedAt("/record/dice", R"("clock\u007f\u007f\u007fEVIL")"));
         },
         2, replay, R"(the record's dice 'clock\x7f\x7f\x7fEVIL' are not known)"},
        {"a C1 control in a key",
         [&] { return file("c1.json", changedAt("/record/keys/1", R"("\u009b2J")")); }, 2, replay,
         R"(the record's key '\xc2\x9b2J' is not a key)"},
        {"C1 and BEL in the version",
         [&] { return file("version.json", changedAt("/formatVersion", R"("\u009d0;x\u0007")")); },
         2, replay,
         R"(the sheet's format version '\xc2\x9d0;x\x07' is not one this program knows (it reads versions 1 to 2))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Called once for each row, since it makes the file: a second mkfifo on the same path
        // would fail.
        const std::string path = c.path();
        const Result result = run({"--replay", path, "--print-to", "-"});
        EXPECT_EQ(result.status, c.status);
        if (c.status == 0) {
            // For the linked sheet, status and silence on standard error are enough; the printed
            // rows are compared in the tests above.
            EXPECT_EQ(result.err, "");
            continue;
        }
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "kalvix: " + c.verb + " '" + path + "': " + c.reason + "\n");
    }
}

// A character as its share code: --code gives it, and --replay takes the
// code or a whole link alike, as it takes the file.
TEST(ReplayRunTest, ACharacterTravelsAsACode) {
    Character hero;
    ASSERT_NO_FATAL_FAILURE(playCharacter(hero));
    TempFolder folder;
    writeFile(folder / "hero.json", hero.json);
    const Result coded = run({"--code", folder / "hero.json"});
    EXPECT_EQ(coded.status, 0);
    EXPECT_EQ(coded.err, "");
    ASSERT_TRUE(coded.out.starts_with("K1") && coded.out.ends_with("\n")) << coded.out;
    // The code is printed with a line feed, which is taken off before the code is used as an
    // argument or put into a link.
    const std::string code = coded.out.substr(0, coded.out.size() - 1);
    // A code is itself a source for --code, and asking for the code of a code gives the same one
    // back.
    EXPECT_EQ(run({"--code", code}).out, coded.out);

    for (const std::string& source : {code, "http://127.0.0.1:8000/#" + code, "#" + code}) {
        SCOPED_TRACE(source);
        const Result replayed = run({"--replay", source, "--print-to", "-"});
        EXPECT_EQ(replayed.status, 0);
        EXPECT_EQ(replayed.out, hero.text);
        EXPECT_EQ(replayed.err, "");
    }
    std::vector<Played> played;
    EXPECT_EQ(run({"--replay", code}, true, &played).status, 0);
    ASSERT_EQ(played.size(), 1u);
    // The code has to carry the record whole: what the game gets from it equals what the sheet
    // file holds.
    EXPECT_EQ(*played.front().replay, readSheetFile(hero.json).record);

    // Back to a sheet file: the same document.
    EXPECT_EQ(run({"--replay", code, "--print-to", folder / "again.json"}).status, 0);
    EXPECT_EQ(readFile(folder / "again.json"), hero.json);

    // A sheet among JSON Lines, as a batch writes them, by its line.
    const std::string line = json::parse(hero.json).dump() + "\n";
    writeFile(folder / "batch.jsonl", line + line);
    EXPECT_EQ(run({"--code", folder / "batch.jsonl", "--line", "2"}).out, coded.out);
}

TEST(ReplayRunTest, BadCodesAreRefusedWithOneLine) {
    Character hero;
    ASSERT_NO_FATAL_FAILURE(playCharacter(hero));
    const RunRecord record = readSheetFile(hero.json).record;
    const std::string code = recordCode(record);
    RunRecord short1 = record;
    short1.keys.resize(short1.keys.size() - 2);
    // Readings no reseed takes: not a record the program made.
    RunRecord readingsLeft = record;
    readingsLeft.clockReadings.push_back(readingsLeft.clockReadings.back());
    readingsLeft.clockReadings.push_back({23, 59, 59, 99});
    const std::string badCheck =
        "the code does not check: a character is mistyped, missing or added, or the code is cut "
        "short";
    std::string changed = code;
    changed[code.size() / 2] = changed[code.size() / 2] == 'z' ? 'y' : 'z';
    const auto shown = [](const std::string& text) { return "'" + text.substr(0, 24) + "\u2026'"; };
    const struct {
        std::string source;
        std::string line;
        const char* verb = "cannot replay ";
    } cases[] = {
        {changed, shown(changed) + ": " + badCheck},
        {code.substr(0, code.size() - 3), shown(code) + ": " + badCheck},
        // Longer than a file name may be, and still read as a code.
        {code + std::string(300, 'z'), shown(code) + ": " + badCheck},
        {"https://example.org/#" + code.substr(0, 30), shown(code) + ": " + badCheck},
        {codeText({7, {1, 2, 3}}),
         "'" + codeText({7, {1, 2, 3}}) +
             "': the code is of version 7, which this program does not read (it reads version 1)"},
        {recordCode(short1),
         shown(recordCode(short1)) + ": the record's keys run out before the sheet is prepared"},
        {recordCode(readingsLeft),
         shown(recordCode(readingsLeft)) +
             ": the record holds 2 clock readings more than its game takes"},
        {"K1O0Il", "'K1O0Il': the code holds 'O', which no code holds"},
        {"https://example.org/", "'https://example.org/': No such file or directory",
         "cannot read "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        for (const bool terminal : {false, true}) {
            const Result result = run({"--replay", c.source, "--print-to", "-"}, terminal);
            EXPECT_EQ(result.status, 2);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, "kalvix: " + std::string(c.verb) + c.line + "\n");
        }
        const Result asked = run({"--code", c.source});
        EXPECT_EQ(asked.status, 2);
        EXPECT_EQ(asked.out, "");
    }

    // A changed sheet has no code, and --code stands alone.
    TempFolder folder;
    json otherGender = json::parse(hero.json);
    otherGender["gender"] = otherGender["gender"] == "Male" ? "Female" : "Male";
    writeFile(folder / "hero.json", otherGender.dump());
    const Result changedSheet = run({"--code", folder / "hero.json"});
    EXPECT_EQ(changedSheet.status, 1);
    EXPECT_EQ(changedSheet.err, "kalvix: cannot give the code of '" + folder / "hero.json" +
                                    "': the replayed sheet differs from the file's 'gender'\n");
    const Result withPrint = run({"--code", code, "--print-to", "-"});
    EXPECT_EQ(withPrint.status, 2);
    EXPECT_EQ(withPrint.err,
              "kalvix: --code goes with no other option but --line: it writes a code and ends\n");
}

// A code is as long as its record needs, past what a file name may be (255
// bytes), and so is a link to it: neither is taken for a file that cannot
// be. A link's code follows its last '#', its escapes decoded. A text that
// names no file is shown by its start only.
TEST(ReplayRunTest, LongCodesAndLinksAreReadAsCodes) {
    Character hero;
    ASSERT_NO_FATAL_FAILURE(playCharacter(hero));
    // The same character after a player's dithering: Down and Up, again and
    // again, in the adjustment, before the Enter that ends it.
    RunRecord dithering = readSheetFile(hero.json).record;
    const auto adjusting = std::find(dithering.keys.begin(), dithering.keys.end(),
                                     std::string(1, keycode::enter));
    ASSERT_NE(adjusting, dithering.keys.end());
    std::vector<std::string> upAndDown;
    for (int i = 0; i < 300; ++i) {
        upAndDown.insert(upAndDown.end(), {keys::down, keys::up});
    }
    dithering.keys.insert(adjusting, upAndDown.begin(), upAndDown.end());
    const std::string code = recordCode(dithering);
    ASSERT_GT(code.size(), 255u);
    std::string mistyped = code;
    mistyped[200] = mistyped[200] == 'z' ? 'y' : 'z';
    const std::string cut = "'" + code.substr(0, 24) + "\u2026'";
    const std::string nowhere = "https://example.org/" + std::string(300, 'x');
    const std::string longName(300, 'x');
    const struct {
        const char* what;
        std::string source;
        int status;
        std::string err;
    } cases[] = {
        {"a long code", code, 0, ""},
        {"a link to it", "https://example.org/kalvix/#" + code, 0, ""},
        {"the code mistyped", mistyped, 2,
         "kalvix: cannot replay " + cut +
             ": the code does not check: a character is mistyped, missing or added, or the code "
             "is cut short\n"},
        {"a link with a '#' before the code's", "https://example.org/#menu#" + code, 0, ""},
        {"a link with escapes", "https://example.org/#%4B" + code.substr(1), 0, ""},
        {"a '%' that starts no escape", "https://example.org/#K1%E0%A4%A", 2,
         "kalvix: cannot replay 'K1%E0%A4%A': the link holds a '%' that starts no escape of two "
         "hexadecimal digits\n"},
        {"a lone '%'", "#%", 2,
         "kalvix: cannot replay '%': the link holds a '%' that starts no escape of two hexadecimal "
         "digits\n"},
        {"a long name", longName, 2,
         "kalvix: cannot read '" + longName.substr(0, 64) + "\u2026': File name too long\n"},
        {"a long address without a code", nowhere, 2,
         "kalvix: cannot read '" + nowhere.substr(0, 64) + "\u2026': No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result result = run({"--replay", c.source, "--print-to", "-"});
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.status == 0 ? hero.text : "");
        EXPECT_EQ(result.err, c.err);
    }
}

// A sheet of the first format version: its record starts at the program's
// start and holds a session of three characters, the third one prepared.
std::string versionOneSheet() {
    // KALVIX_TEST_DATA has to be a string literal, as the compiler joins it to the path that
    // follows it.
    return readFile(KALVIX_TEST_DATA "/app/data/version-1-three-characters.json");
}

// The rows of a sheet file as the text sheet holds them.
std::string rowsOf(const json& sheet) {
    std::string text;
    for (const json& row : sheet["screen"]) {
        // The last row gets its line feed too, so the result can be compared directly with what
        // --print-to - writes and with a kept .txt sheet.
        text += row.get<std::string>() + "\n";
    }
    return text;
}

// An older file replays as it did; what it prepares again is a sheet of this
// version, whose record holds only the third character and replays alone.
TEST(ReplayRunTest, AVersionOneFileStillReplays) {
    const std::string old = versionOneSheet();
    const json oldSheet = json::parse(old);
    // The rest of the test means something only for a file of the first version, so it stops here
    // if the stored sheet is ever replaced by a newer one.
    ASSERT_EQ(oldSheet["formatVersion"], 1);
    TempFolder folder;
    writeFile(folder / "old.json", old);

    const Result printed = run({"--replay", folder / "old.json", "--print-to", "-"});
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.out, rowsOf(oldSheet));

    const Result again = run({"--replay", folder / "old.json", "--print-to", folder / "new.json"});
    EXPECT_EQ(again.status, 0) << again.err;
    const json newSheet = json::parse(readFile(folder / "new.json"));
    EXPECT_EQ(newSheet["formatVersion"], 2);
    EXPECT_EQ(newSheet["screen"], oldSheet["screen"]);
    const json& keys = newSheet["record"]["keys"];
    const json& oldKeys = oldSheet["record"]["keys"];
    // The keys after the last full restart (the BACKSPACE at the second
    // prepared sheet).
    const auto restart = std::find(oldKeys.rbegin(), oldKeys.rend(), "Backspace").base();
    // The search runs backwards, and base() turns its result into the position just after the key
    // found: in x, Backspace, a, b it points to a. With no Backspace at all it would point to the
    // first key, and the whole list would be expected.
    EXPECT_EQ(keys, json(std::vector<json>(restart, oldKeys.end())));
    // The third character begins with the dice as the two before it left them. The shorter record
    // must therefore carry that state; with the old one it would give another character.
    EXPECT_NE(newSheet["record"]["startState"], oldSheet["record"]["startState"]);
    // Proves that the new file needs nothing of the old session: its own few keys lead to its own
    // screen.
    EXPECT_EQ(checkReplay(readSheetFile(readFile(folder / "new.json"))).problem, std::nullopt);
    testing::keepSheetSample(readFile(folder / "new.json"));
}

// The code of a version-1 sheet is that of its character alone, from the
// character's own title screen, not of the session before it.
TEST(ReplayRunTest, AVersionOneFileGetsTheCodeOfItsCharacter) {
    TempFolder folder;
    writeFile(folder / "old.json", versionOneSheet());
    const Result coded = run({"--code", folder / "old.json"});
    ASSERT_EQ(coded.status, 0) << coded.err;
    const RunRecord record = recordFromCode(coded.out.substr(0, coded.out.size() - 1));
    // This is the first key of the third character, so the code doesn't begin with the session's
    // earlier keys.
    EXPECT_EQ(record.keys.front(), "B");
    const Result replayed =
        run({"--replay", coded.out.substr(0, coded.out.size() - 1), "--print-to", "-"});
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, rowsOf(json::parse(versionOneSheet())));
}

// On a terminal the replayed characters were kept where they came from: only
// a P of the player after the hand-over keeps a sheet, here of the third
// character with its own record.
TEST(ReplayRunTest, AReplayOnATerminalKeepsOnlyWhatThePlayerPrepares) {
    const json oldSheet = json::parse(versionOneSheet());
    const struct {
        const char* what;
        std::vector<std::string> liveKeys;
        std::size_t kept;
    } cases[] = {
        {"ESCAPE at once", {keys::escape}, 0},
        {"the prompts back, then P", {" ", "p", keys::escape}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        writeFile(folder / "old.json", versionOneSheet());
        FakeHost fake;
        std::ostringstream out;
        std::ostringstream err;
        const int status = runApplication({"--replay", folder / "old.json"},
                                          fake.host([&c](const GameSetup& setup) {
                                              ScriptedTerminal live(c.liveKeys);
                                              SteppingClock clock(0, 1);
                                              return playGame(live, clock, setup).exitStatus;
                                          }),
                                          out, err);
        EXPECT_EQ(status, 0) << err.str();
        if (c.kept == 0) {
            EXPECT_FALSE(std::filesystem::exists(fake.sheets()));
            EXPECT_EQ(err.str(), "");
            continue;
        }
        std::vector<std::string> texts;
        for (const auto& entry : std::filesystem::directory_iterator(fake.sheets())) {
            if (entry.path().extension() == ".txt") {
                texts.push_back(entry.path().string());
            }
        }
        ASSERT_EQ(texts.size(), c.kept) << err.str();
        EXPECT_EQ(readFile(texts[0]), rowsOf(oldSheet));
        const std::string jsonFile = texts[0].substr(0, texts[0].size() - 4) + ".json";
        const SheetFile kept = readSheetFile(readFile(jsonFile));
        EXPECT_EQ(kept.record.keys.front(), "B");
        EXPECT_EQ(checkReplay(kept).problem, std::nullopt);
        EXPECT_EQ(err.str(), "kalvix: sheet kept in " + texts[0] + std::string(keptSheetNamingHint) + "\n");
    }
}

TEST(ReplayRunTest, IndependentDiceStartFromTheRandomSource) {
    std::vector<Played> played;
    // Both runs add to the same list, so played[0] is the one with independent dice and played[1]
    // the one without options, which gets clock dice and the fixed initial state.
    EXPECT_EQ(run({"--dice=independent"}, true, &played).status, 0);
    EXPECT_EQ(run({}, true, &played).status, 0);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].dice, DiceMode::Independent);
    EXPECT_EQ(played[0].startState, 0xABCDEFu);
    EXPECT_EQ(played[1].dice, DiceMode::Clock);
    EXPECT_EQ(played[1].startState, Dice::initialState);
}

}  // namespace
}  // namespace kalvix
