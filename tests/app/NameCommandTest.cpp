#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CharacterSources.h"
#include "generator/Batch.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"
#include "support/TextOutput.h"

namespace kalvix {
namespace {

using json = nlohmann::ordered_json;
using testing::FakeHost;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

using testing::TextOutput;

struct Result {
    int status;
    std::string err;
};

Result run(const std::vector<std::string>& arguments) {
    const FakeHost fake;
    std::ostringstream out;
    std::ostringstream err;
    const int status = runApplication(arguments, fake.host(testing::noGame()), out, err);
    EXPECT_EQ(out.str(), "");
    return {status, err.str()};
}

// A kept pair as the folder holds it: the screen, and the JSON sheet.
struct KeptPair {
    TempFolder folder;
    std::string text = folder / "2026-12-23T184012-armsman-human.txt";
    std::string sheet = folder / "2026-12-23T184012-armsman-human.json";
    std::string screen;

    KeptPair() {
        BatchRequest request;
        request.settings.seed = 7;
        TextOutput out;
        runBatch(request, out);
        const json line = json::parse(out.text);
        for (const auto& row : line["screen"]) {
            screen += row.get<std::string>() + "\n";
        }
        writeFile(text, screen);
        writeFile(sheet, line.dump(2) + "\n");
    }

    // The character as a replay checks it.
    FinishedCharacter checked() const {
        auto loaded = loadCharacters({sheet}, std::nullopt, "cannot check");
        if (const auto* refusal = std::get_if<SourceRefusal>(&loaded)) {
            ADD_FAILURE() << refusal->message;
            return {};
        }
        return std::get<std::vector<FinishedCharacter>>(loaded).front();
    }
};

ino_t inodeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_ino;
}

// A name is given, changed and taken away in place: each time the file is
// replaced whole by a new one (a rename, never a rewrite of the old file),
// the replay still verifies it, and the text sheet stays the screen.
TEST(NameCommandTest, ANameIsGivenChangedAndTakenAwayInPlace) {
    const KeptPair kept;
    const FinishedCharacter before = kept.checked();
    const struct {
        std::string given;
        std::string name;
    } steps[] = {
        {kept.sheet, "Ilsa Varn"},
        // The text sheet stands for its pair; markup and quotes are a name's own.
        {kept.text, "<b>\"Ilsa\" O'Varn</b> & Zoë"},
        {kept.sheet, ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const ino_t old = inodeOf(kept.sheet);
        const Result result = run({"--name", step.given, "--", step.name});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "kalvix: '" + kept.sheet + "' " +
                                  (step.name.empty() ? std::string("has no name now")
                                                     : "is named '" + step.name + "'") +
                                  "\n");
        EXPECT_NE(inodeOf(kept.sheet), old);
        const json sheet = json::parse(readFile(kept.sheet));
        EXPECT_EQ(sheet.contains("name"), !step.name.empty());
        EXPECT_EQ(sheet.value("name", ""), step.name);
        const FinishedCharacter after = kept.checked();
        EXPECT_EQ(after.name, step.name);
        EXPECT_EQ(after.screen, before.screen);
        EXPECT_EQ(after.code, before.code);
        EXPECT_EQ(after.id, before.id);
        EXPECT_EQ(readFile(kept.text), kept.screen);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept.folder.path()),
                                std::filesystem::directory_iterator()),
                  2);
    }
}

// The table of bad names on the terminal: refused with the reason, the name
// shown escaped, and the file left as it was.
TEST(NameCommandTest, ABadNameIsRefusedAndTheSheetLeftAlone) {
    const KeptPair kept;
    const std::string original = readFile(kept.sheet);
    const std::string start = "kalvix: cannot name '" + kept.sheet + "' ";
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {"Ilsa\nVarn", "'Ilsa\\nVarn': a name is one line"},
        {"\x1b[2JIlsa", "'\\x1b[2JIlsa': a name holds no control characters"},
        {"Ilsa\xc2\x9b" "1m", "'Ilsa\\xc2\\x9b1m': a name holds no control characters"},
        {"Ilsa\xe2\x80\xaeraV", "'Ilsa\\xe2\\x80\\xaeraV': a name holds no control characters"},
        {std::string(65, 'x'), "'" + std::string(65, 'x') + "': a name is at most 64 characters"},
        {"Ilsa\xff", "'Ilsa\\xff': a name is text in UTF-8, and this one is not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const Result result = run({"--name", kept.sheet, c.name});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, start + c.message + "\n");
        EXPECT_EQ(readFile(kept.sheet), original);
    }
}

TEST(NameCommandTest, WhatCannotBeNamedIsRefused) {
    const KeptPair kept;
    json changed = json::parse(readFile(kept.sheet));
    changed["characteristics"][0]["score"] = 19;
    const std::string forged = kept.folder / "forged.json";
    writeFile(forged, changed.dump(2));
    const std::string code = kept.checked().code;
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{"--name", forged, "Ilsa"},
         1,
         "kalvix: cannot name '" + forged +
             "': the replayed sheet differs from the file's 'characteristics'\n"},
        {{"--name", code, "Ilsa"},
         2,
         "kalvix: cannot name '" + code + "': only a kept sheet file has a name\n"},
        {{"--name", kept.folder / "gone.json", "Ilsa"},
         2,
         "kalvix: cannot read '" + (kept.folder / "gone.json") +
             "': No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const Result result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.message);
    }
    const std::string hint = "\nTry 'kalvix --help' for more information.\n";
    EXPECT_EQ(run({"--name", kept.sheet}).err,
              "kalvix: '--name' takes the sheet and the name: --name SHEET NAME (NAME '' takes "
              "the name away)" + hint);
    EXPECT_EQ(run({"--name", kept.sheet, "a", "b"}).err, "kalvix: unexpected argument 'b'" + hint);
    EXPECT_EQ(run({"--name", kept.sheet, "a", "--no-keep"}).err,
              "kalvix: '--name' goes with no other option" + hint);
    EXPECT_EQ(run({"kept.json"}).err, "kalvix: unexpected argument 'kept.json'" + hint);
}

}  // namespace
}  // namespace kalvix
