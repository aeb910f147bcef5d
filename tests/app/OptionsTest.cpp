#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace kalvix {
namespace {

const std::string hint = "Try 'kalvix --help' for more information.\n";

struct Case {
    std::vector<std::string> arguments;
    std::optional<int> exitNow;
    // The start of standard output; standard error is compared whole.
    std::string outputStart;
    std::string error;
    std::optional<std::string> printTo;
};

TEST(OptionsTest, ArgumentsDecideActionStatusAndWhereTheTextGoes) {
    const std::vector<Case> cases = {
        {{}, std::nullopt, "", "", std::nullopt},
        {{"--help"}, 0, "Usage: kalvix [OPTION]...\n", "", std::nullopt},
        {{"-h"}, 0, "Usage: kalvix [OPTION]...\n", "", std::nullopt},
        {{"--he"}, 0, "Usage: kalvix", "", std::nullopt},
        {{"--version"}, 0, "kalvix 2.1\n", "", std::nullopt},
        {{"--vers"}, 0, "kalvix 2.1\n", "", std::nullopt},
        {{"--help", "--bogus"}, 0, "Usage: kalvix", "", std::nullopt},
        {{"--print-to", "hero.txt"}, std::nullopt, "", "", "hero.txt"},
        {{"--print-to=hero.txt"}, std::nullopt, "", "", "hero.txt"},
        {{"--print", "-"}, std::nullopt, "", "", "-"},
        {{"--print-to=-"}, std::nullopt, "", "", "-"},
        {{"--print-to", "--help"}, std::nullopt, "", "", "--help"},
        {{"--print-to=a", "--print-to=b"}, std::nullopt, "", "", "b"},
        {{"--print-to", "x", "--"}, std::nullopt, "", "", "x"},
        {{"--print-to", "x", "--version"}, 0, "kalvix 2.1\n", "", "x"},
        {{"--bogus"}, 2, "", "kalvix: unrecognized option '--bogus'\n" + hint, std::nullopt},
        {{"--bogus", "--help"},
         2,
         "",
         "kalvix: unrecognized option '--bogus'\n" + hint,
         std::nullopt},
        {{"-x"}, 2, "", "kalvix: invalid option -- 'x'\n" + hint, std::nullopt},
        {{"-V"}, 2, "", "kalvix: invalid option -- 'V'\n" + hint, std::nullopt},
        {{"--print-to"},
         2,
         "",
         "kalvix: option '--print-to' requires an argument\n" + hint,
         std::nullopt},
        {{"--version=3"},
         2,
         "",
         "kalvix: option '--version' doesn't allow an argument\n" + hint,
         std::nullopt},
        {{"hero.txt"}, 2, "", "kalvix: unexpected argument 'hero.txt'\n" + hint, std::nullopt},
        {{"-"}, 2, "", "kalvix: unexpected argument '-'\n" + hint, std::nullopt},
        {{"--", "--help"}, 2, "", "kalvix: unexpected argument '--help'\n" + hint, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += " [" + argument + "]";
        }
        SCOPED_TRACE("arguments:" + shown);
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.exitNow, c.exitNow);
        EXPECT_TRUE(line.standardOutput.starts_with(c.outputStart)) << line.standardOutput;
        if (c.outputStart.empty()) {
            EXPECT_EQ(line.standardOutput, "");
        }
        EXPECT_EQ(line.standardError, c.error);
        if (!c.exitNow || c.exitNow == 0) {
            EXPECT_EQ(line.printTo, c.printTo);
        }
    }
}

TEST(OptionsTest, KeepingReplayAndDice) {
    const struct {
        std::vector<std::string> arguments;
        bool keep;
        std::optional<std::string> replay;
        std::optional<DiceMode> dice;
        std::string error;
    } cases[] = {
        {{}, true, std::nullopt, std::nullopt, ""},
        {{"--no-keep"}, false, std::nullopt, std::nullopt, ""},
        {{"--no-k"}, false, std::nullopt, std::nullopt, ""},
        {{"--replay", "hero.json"}, true, "hero.json", std::nullopt, ""},
        {{"--replay=hero.json", "--no-keep"}, false, "hero.json", std::nullopt, ""},
        {{"--dice=independent"}, true, std::nullopt, DiceMode::Independent, ""},
        {{"--dice", "clock"}, true, std::nullopt, DiceMode::Clock, ""},
        {{"--dice=random"},
         true,
         std::nullopt,
         std::nullopt,
         "kalvix: invalid argument 'random' for '--dice' (valid arguments: 'clock', "
         "'independent')\n" +
             hint},
        {{"--replay"},
         true,
         std::nullopt,
         std::nullopt,
         "kalvix: option '--replay' requires an argument\n" + hint},
        {{"--no-keep=yes"},
         true,
         std::nullopt,
         std::nullopt,
         "kalvix: option '--no-keep' doesn't allow an argument\n" + hint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "none" : c.arguments.front());
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.standardError, c.error);
        EXPECT_EQ(line.exitNow.has_value(), !c.error.empty());
        if (c.error.empty()) {
            EXPECT_EQ(line.keep, c.keep);
            EXPECT_EQ(line.replay, c.replay);
            EXPECT_EQ(line.dice, c.dice);
        }
    }
}

TEST(OptionsTest, HelpNamesEveryOptionAndFitsEightyColumns) {
    const std::string help = parseCommandLine({"--help"}).standardOutput;
    for (const char* option :
         {"-h, --help", "--version", "--print-to FILE", "NO_COLOR", "--no-keep", "--replay SOURCE",
          "--code SOURCE", "--dice=MODE", "kalvix/sheets"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    std::size_t start = 0;
    while (start < help.size()) {
        const std::size_t end = help.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "help must end with a line feed";
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
        start = end + 1;
    }
}

// The help names every argument an option takes, as its refusal of another
// lists them (the format's 'json' goes with --stats, so it is looked for in
// the whole help).
TEST(OptionsTest, HelpNamesEveryArgumentAnOptionTakes) {
    const std::string help = parseCommandLine({"--help"}).standardOutput;
    const auto paragraph = [&help](const std::string& option) {
        const std::size_t start = help.find("\n      " + option);
        const std::size_t end = help.find("\n      --", start + 1);
        return help.substr(start, end - start);
    };
    for (const std::string option : {"--dice", "--class", "--race", "--gender", "--spend",
                                     "--format"}) {
        const std::string refusal =
            parseCommandLine({"--generate", "1", option + "=bogus"}).standardError;
        const std::size_t listStart = refusal.find("(valid arguments: ");
        ASSERT_NE(listStart, std::string::npos) << refusal;
        const std::string text = option == "--format" ? help : paragraph(option);
        std::string list = refusal.substr(listStart + 18, refusal.find(")\n") - listStart - 18);
        for (std::size_t at = 0; at < list.size();) {
            const std::size_t end = std::min(list.find(", ", at), list.size());
            const std::string name = list.substr(at + 1, end - at - 2);
            EXPECT_NE(text.find(name), std::string::npos) << option << " " << name;
            at = end + 2;
        }
    }
}

TEST(OptionsTest, VersionGivesVersionCopyrightLicenceAndNoWarrantyTheGnuWay) {
    EXPECT_EQ(parseCommandLine({"--version"}).standardOutput,
              "kalvix 2.1\n"
              "Copyright (C) 2026 the KALVIX developers.\n"
              "License MIT <https://opensource.org/license/mit>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
}

}  // namespace
}  // namespace kalvix
