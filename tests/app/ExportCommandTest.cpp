#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"

namespace kalvix {
namespace {

using testing::FakeHost;
using testing::readFile;
using testing::TempFolder;

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result run(const std::vector<std::string>& arguments) {
    const FakeHost fake;
    std::ostringstream out;
    std::ostringstream err;
    const int status = runApplication(arguments, fake.host(testing::noGame()), out, err);
    return {status, out.str(), err.str()};
}

// --export writes all its characters or nothing: a SOURCE that cannot be
// used leaves no file behind and nothing on standard output.
TEST(ExportCommandTest, AllOrNothing) {
    TempFolder folder;
    const std::string lines = folder / "party.jsonl";
    const std::string file = folder / "party.json";
    ASSERT_EQ(run({"--generate", "3", "--seed", "4", "--names", "--output", lines}).status, 0);

    const Result written = run({"--export", "roll20", lines, "--output", file});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(readFile(file), run({"--export", "roll20", lines}).out);

    std::filesystem::remove(file);
    const Result refused = run({"--export", "foundry", lines, "K1nocode", "--output", file});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.starts_with("kalvix: cannot export 'K1nocode': ")) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(run({"--export", "foundry", lines, "K1nocode"}).out, "");
}

TEST(ExportCommandTest, ACommandLineItCannotUseIsRefused) {
    const std::string hint = "\nTry 'kalvix --help' for more information.\n";
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--export", "pdf", "a.json"},
         "kalvix: invalid argument 'pdf' for '--export' (valid arguments: 'foundry', 'roll20', "
         "'statblock', 'csv')"},
        {{"--export", "csv"},
         "kalvix: '--export' takes the format and what to export: --export FORMAT SOURCE..."},
        {{"--export", "csv", "a.json", "--seed", "3"},
         "kalvix: '--export' goes with no other option but '--output' and '--line'"},
        {{"--names"}, "kalvix: '--names' goes with '--generate'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const Result result = run(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, c.error + hint);
    }
}

}  // namespace
}  // namespace kalvix
