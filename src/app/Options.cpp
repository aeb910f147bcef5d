#include "app/Options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/Copying.h"
#include "export/ExportFormat.h"
#include "generator/BatchFormat.h"
#include "generator/FilterNames.h"
#include "text/QuotedName.h"
#include "generator/PlayerChoices.h"

#ifndef KALVIX_VERSION
#error "KALVIX_VERSION must be defined by the build"
#endif

namespace kalvix {

namespace {

constexpr std::string_view programName = "kalvix";

constexpr std::string_view usageStart =
    "Usage: kalvix [OPTION]...\n"
    "  or:  kalvix --generate N [BATCH OPTION]...\n"
    "  or:  kalvix --compare SOURCE SOURCE...\n"
    "  or:  kalvix --roster SOURCE... --output FILE\n"
    "  or:  kalvix --name SHEET NAME\n"
    "  or:  kalvix --export FORMAT SOURCE... [--output FILE]\n"
    "Roll up a character for the Starvellion science-fiction role-playing game,\n"
    "one key at a time, on an 80x25 colour text screen.\n"
    "\n"
    "  -h, --help           show this help and exit\n"
    "      --version        show the version and exit\n"
    "      --print-to FILE  each time the finished sheet is prepared for printing\n"
    "                       (P at the closing prompts), write the screen to FILE as\n"
    "                       text (as JSON when FILE ends in .json, in any case),\n"
    "                       instead of keeping it; with FILE '-', write the last\n"
    "                       prepared sheet to standard output when the program ends\n"
    "      --no-keep        keep no sheet in the kept-sheets folder\n"
    "      --replay SOURCE  play again the character of SOURCE, key by key, up to\n"
    "                       its prepared sheet, then go on as usual; without a\n"
    "                       terminal and with --print-to, print the checked sheet;\n"
    "                       SOURCE is a JSON sheet file, a share code or a link\n"
    "                       that ends in one\n"
    "      --code SOURCE    write the share code of the character of SOURCE (as for\n"
    "                       --replay), checked by replaying it, and exit\n"
    "      --line N         with --replay, --code or --export, SOURCE is a file of\n"
    "                       JSON Lines (as --generate writes them): the sheet on\n"
    "                       line N (of every file, with --export, --compare and\n"
    "                       --roster)\n";

constexpr std::string_view usageBatchStart =
    "      --export FORMAT  write the characters of the SOURCEs (as for --replay,\n"
    "                       and JSON Lines files: every line, or that of --line),\n"
    "                       each checked by replaying it, for a virtual tabletop,\n"
    "                       to standard output or the file of --output: 'foundry'\n"
    "                       (Foundry VTT actors), 'roll20' (the Roll20 extension's\n"
    "                       character files), 'statblock' (plain text), 'csv'\n"
    "      --compare SOURCE SOURCE...\n"
    "                       the characters of the SOURCEs (as for --replay, or\n"
    "                       files of JSON Lines, each line a character), each\n"
    "                       checked by replaying it, side by side in columns: a\n"
    "                       row that differs marked '*', its highest numbers in\n"
    "                       brackets (in colour on a terminal that has it)\n"
    "      --roster SOURCE... --output FILE [--paper a4|letter]\n"
    "                       [--layout sheets|cards|table]\n"
    "                       the party on paper, as a PDF file: a page a\n"
    "                       character with room for notes (sheets, the default),\n"
    "                       six cards a page (cards), or a line a character\n"
    "                       (table); A4 by default\n"
    "      --name SHEET NAME  give the kept sheet SHEET (its .json, or the .txt\n"
    "                       beside it) the name NAME, one line of at most 64\n"
    "                       characters, and exit; NAME '' takes the name away\n"
    "\n"
    "Many characters at once, without a terminal (manual page: FOR GAME MASTERS):\n"
    "      --generate N     make N characters (1 to 1000000000), each played by the\n"
    "                       program itself as a player would, and write them to\n"
    "                       standard output; what is not given is chosen at random\n";

constexpr std::string_view usageEnd =
    "      --seed S         the same S, the same characters, byte for byte (0 to\n"
    "                       18446744073709551615); drawn at random when not given\n"
    "      --jobs N         threads that make characters (1 to 256; the cores)\n"
    "      --output FILE    write to FILE, which appears only once it is whole\n"
    "                       (FILE '-': standard output)\n"
    "\n"
    "Every sheet prepared with P is kept, as text and as JSON with the record that\n"
    "replays it, in $XDG_DATA_HOME/kalvix/sheets (~/.local/share/kalvix/sheets by\n"
    "default); the program names the files when it ends.\n"
    "\n"
    "The game draws on the controlling terminal, so standard output may be\n"
    "redirected. Exit status: 0 on a normal end, 1 without a usable terminal,\n"
    "when a sheet or output could not be written or a replay differs from its\n"
    "sheet, or a batch's race could not be met, 2 for a bad command line, print\n"
    "file or replay file, 128+n when stopped by signal n.\n"
    "\n"
    "The manual page tells every key: 'man kalvix' once installed, or\n"
    "'man -l docs/kalvix.6' in the source tree.\n"
    "\n"
    "Environment: NO_COLOR, set and not empty, turns colour off (reverse video and\n"
    "bold show what colour would); TERM must name a terminal that can place the\n"
    "cursor; ESCDELAY is the wait in milliseconds that tells ESCAPE from a cursor\n"
    "key. Ctrl-L draws the screen again at any prompt.\n";

// Where an option's text starts in the help, and the longest line of a
// text made here.
constexpr std::size_t helpTextColumn = 23;
constexpr std::size_t helpWidth = 78;

// An option's lines in the help: the option, then its text from column 24
// on, wrapped at its spaces.
std::string optionHelp(std::string_view option, std::string_view text) {
    std::string lines = "      " + std::string(option);
    std::string line;
    const auto endLine = [&] {
        lines.resize(std::max(lines.size(), helpTextColumn - 1), ' ');
        lines += " " + line + "\n";
        line.clear();
    };
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t space = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, space - start);
        if (!line.empty() && helpTextColumn + line.size() + 1 + word.size() > helpWidth) {
            endLine();
            lines.append(helpTextColumn - 1, ' ');
        }
        if (!line.empty()) {
            line += ' ';
        }
        line += word;
        start = space + 1;
    }
    endLine();
    return lines;
}

// "a, b, c", each name as it is or quoted.
std::string nameList(const std::vector<std::string>& names, bool quoted) {
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + (quoted ? quotedName(name) : name);
    }
    return list;
}

std::string_view diceModeHelp(DiceMode mode) {
    switch (mode) {
        case DiceMode::Clock:
            return ": reseed the dice from the time of day before each roll, as the rules do";
        case DiceMode::Independent:
            return ": seed them once from the system's random source";
    }
    return "";
}

std::string_view spendPolicyHelp(SpendPolicy policy) {
    switch (policy) {
        case SpendPolicy::Key:
            return " (the default; to the class's key characteristic with the lowest score, none "
                   "past 19)";
        case SpendPolicy::Random:
            return " (to any that can still rise)";
        case SpendPolicy::None:
            return "";
    }
    return "";
}

std::string_view batchFormatHelp(BatchFormat format) {
    switch (format) {
        case BatchFormat::Jsonl:
            return " (the default; a JSON sheet a line, each one replays)";
        case BatchFormat::Csv:
            return " (a table with a header row)";
        case BatchFormat::Text:
            return " (the 24-row sheets, a form feed between them)";
        case BatchFormat::Foundry:
        case BatchFormat::Roll20:
            return "";
        case BatchFormat::Statblock:
            return " (as --export writes them)";
    }
    return "";
}

// The names --class takes, in the menu's order: the MediTech said to be a
// Tech, and the Scientists' short names after the last Scientist's.
std::string classHelp(const RuleTables& rules) {
    const std::vector<std::string> names = classFilterNames(rules);
    std::vector<std::string> shown;
    std::vector<std::string> shortNames;
    std::size_t lastLong = 0;
    for (const std::string& name : names) {
        const bool isShort = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
            return n.ends_with(":" + name);
        });
        if (isShort) {
            shortNames.push_back(name);
            continue;
        }
        shown.push_back(name);
        if (classFilterFromName(name, rules)->mediTech == true) {
            shown.back() += " (a Tech who answers MediTech)";
        }
        if (name.find(':') != std::string::npos) {
            lastLong = shown.size() - 1;
        }
    }
    if (!shortNames.empty()) {
        shown[lastLong] += " (or " + nameList(shortNames, false) + ")";
    }
    return nameList(shown, false);
}

std::string makeUsageText() {
    const RuleTables rules;
    std::string dice;
    for (const DiceMode mode : diceModes) {
        dice += (dice.empty() ? "" : "; ") + quotedName(diceModeName(mode)) +
                (mode == diceModes.front() ? " (the default)" : "") +
                std::string(diceModeHelp(mode));
    }
    std::string spend = "the bonus points: ";
    for (const SpendPolicy policy : spendPolicies) {
        spend += (policy == spendPolicies.front() ? "" : ", ") +
                 quotedName(spendPolicyName(policy)) + std::string(spendPolicyHelp(policy));
    }
    std::string formats;
    for (const BatchFormat format : batchFormats) {
        formats += (formats.empty() ? "" : ", ") + quotedName(batchFormatName(format)) +
                   std::string(batchFormatHelp(format));
    }
    return std::string(usageStart) + optionHelp("--dice=MODE", dice) +
           std::string(usageBatchStart) + optionHelp("--class NAME", classHelp(rules)) +
           optionHelp("--race NAME", nameList(raceNames(rules), false) +
                                         ": rolls that do not fit are rolled again, up to " +
                                         std::to_string(PlayerChoices{}.maxTries) +
                                         " sets a character") +
           optionHelp("--gender NAME", nameList(genderNames(), false)) +
           optionHelp("--spend POLICY", spend) + optionHelp("--format FORMAT", formats) +
           optionHelp("--names",
                      "give each character a name from its race's name table (the same seed, "
                      "the same names)") +
           optionHelp("--stats",
                      "instead of the characters, how they came out: scores, races chosen and "
                      "fitted, classes, planets (as JSON with --format " +
                          std::string(statsJsonFormat) + ", as one SVG picture with --format " +
                          std::string(statsSvgFormat) + ")") +
           std::string(usageEnd);
}

const std::string& usageText() {
    static const std::string text = makeUsageText();
    return text;
}

// The GNU form: name and version, copyright, licence, warranty.
std::string versionText() {
    return std::string(programName) + " " KALVIX_VERSION "\n" + std::string(copyrightLine) +
           "\nLicense " + std::string(licenceName) + " <" + std::string(licenceAddress) +
           ">.\nThis is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// "'clock', 'independent'"
std::string diceModeList() {
    std::string list;
    for (const DiceMode mode : diceModes) {
        list += (list.empty() ? "" : ", ") + quotedName(diceModeName(mode));
    }
    return list;
}

CommandLine usageError(std::string message) {
    CommandLine result;
    result.exitNow = usageErrorStatus;
    result.standardError = std::string(programName) + ": " + message + "\nTry '" +
                           std::string(programName) + " --help' for more information.\n";
    return result;
}

// A refused value as its message shows it: its first 64 bytes, which tell
// one from another (the page hands its form's values to this parser too).
std::string shownValue(const std::string& value) {
    return quotedName(value, 64);
}

// What an option does to the command line. A refusal is the message of a
// usage error; --help and --version set `exitNow`, which ends the parsing.
using ApplyOption = std::optional<std::string> (*)(CommandLine& line, std::string value);

struct LongOption {
    std::string_view name;
    bool takesArgument;
    ApplyOption apply;
};

std::optional<std::string> showHelp(CommandLine& line, std::string) {
    line.exitNow = 0;
    line.standardOutput = usageText();
    return std::nullopt;
}

std::optional<std::string> showVersion(CommandLine& line, std::string) {
    line.exitNow = 0;
    line.standardOutput = versionText();
    return std::nullopt;
}

std::optional<std::string> setDice(CommandLine& line, std::string value) {
    line.dice = diceModeFromName(value);
    if (line.dice) {
        return std::nullopt;
    }
    return "invalid argument " + shownValue(value) +
           " for '--dice' (valid arguments: " + diceModeList() + ")";
}

// "'a', 'b', 'c'"
std::string quotedList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + quotedName(name);
    }
    return list;
}

std::string invalidArgument(const std::string& value, std::string_view option,
                            const std::vector<std::string>& valid) {
    return "invalid argument " + shownValue(value) + " for '--" + std::string(option) +
           "' (valid arguments: " + quotedList(valid) + ")";
}

// A whole number from `least` to `most`, digits only.
std::optional<std::uint64_t> wholeNumber(const std::string& text, std::uint64_t least,
                                         std::uint64_t most) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::string> setGenerate(CommandLine& line, std::string value) {
    const auto count = wholeNumber(value, 1, mostCharacters);
    if (!count) {
        return "invalid count " + shownValue(value) +
               " for '--generate' (a whole number from 1 to " + std::to_string(mostCharacters) +
               ")";
    }
    line.batch.count = static_cast<std::int64_t>(*count);
    return std::nullopt;
}

std::optional<std::string> setClass(CommandLine& line, std::string value) {
    const RuleTables rules;
    const auto filter = classFilterFromName(value, rules);
    if (!filter) {
        return invalidArgument(value, "class", classFilterNames(rules));
    }
    line.batch.classIndex = filter->classIndex;
    line.batch.mediTech = filter->mediTech;
    return std::nullopt;
}

std::optional<std::string> setRace(CommandLine& line, std::string value) {
    const RuleTables rules;
    line.batch.raceIndex = raceFromName(value, rules);
    return line.batch.raceIndex ? std::nullopt
                                : std::optional(invalidArgument(value, "race", raceNames(rules)));
}

std::optional<std::string> setGender(CommandLine& line, std::string value) {
    line.batch.gender = genderFromName(value);
    return line.batch.gender ? std::nullopt
                             : std::optional(invalidArgument(value, "gender", genderNames()));
}

std::optional<std::string> setSpend(CommandLine& line, std::string value) {
    line.batch.spend = spendPolicyFromName(value);
    if (line.batch.spend) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const SpendPolicy policy : spendPolicies) {
        names.emplace_back(spendPolicyName(policy));
    }
    return invalidArgument(value, "spend", names);
}

std::optional<std::string> setFormat(CommandLine& line, std::string value) {
    std::vector<std::string> names;
    for (const BatchFormat format : batchFormats) {
        names.emplace_back(batchFormatName(format));
    }
    names.emplace_back(statsJsonFormat);
    names.emplace_back(statsSvgFormat);
    if (std::find(names.begin(), names.end(), value) == names.end()) {
        return invalidArgument(value, "format", names);
    }
    line.batch.format = std::move(value);
    return std::nullopt;
}

std::optional<std::string> setSeed(CommandLine& line, std::string value) {
    line.batch.seed = wholeNumber(value, 0, UINT64_MAX);
    return line.batch.seed ? std::nullopt
                           : std::optional("invalid seed " + shownValue(value) +
                                           " for '--seed' (a whole number from 0 to " +
                                           std::to_string(UINT64_MAX) + ")");
}

namespace {

std::optional<std::string> setJobs(CommandLine& line, std::string value) {
    const auto jobs = wholeNumber(value, 1, mostJobs);
    if (!jobs) {
        return "invalid number of jobs " + shownValue(value) +
               " for '--jobs' (a whole number from 1 to " + std::to_string(mostJobs) + ")";
    }
    line.batch.jobs = static_cast<int>(*jobs);
    return std::nullopt;
}

std::optional<std::string> setLine(CommandLine& line, std::string value) {
    const auto number = wholeNumber(value, 1, INT64_MAX);
    if (!number) {
        return "invalid line " + shownValue(value) + " for '--line' (a whole number from 1)";
    }
    line.replayLine = static_cast<std::int64_t>(*number);
    return std::nullopt;
}

// The options that mean something only in a batch, for the message when
// one comes without --generate.
std::optional<std::string> batchOptionGiven(const BatchLine& batch) {
    const std::pair<bool, const char*> given[] = {
        {batch.classIndex.has_value(), "--class"}, {batch.raceIndex.has_value(), "--race"},
        {batch.gender.has_value(), "--gender"},    {batch.spend.has_value(), "--spend"},
        {batch.format.has_value(), "--format"},    {batch.stats, "--stats"},
        {batch.seed.has_value(), "--seed"},        {batch.jobs.has_value(), "--jobs"},
        {batch.output.has_value(), "--output"},  {batch.names, "--names"},
    };
    for (const auto& [isGiven, name] : given) {
        if (isGiven) {
            return name;
        }
    }
    return std::nullopt;
}

// Whether an option given takes the arguments that are no options.
bool takesOperands(const CommandLine& line) {
    return line.compare || line.roster || line.nameSheet.has_value() ||
           line.exportFormat.has_value();
}

// What --export cannot go with: all but --output and --line.
std::optional<std::string> exportConflict(const CommandLine& line) {
    if (line.operands.empty()) {
        return std::string("'--export' takes the format and what to export: --export FORMAT "
                           "SOURCE...");
    }
    BatchLine others = line.batch;
    others.output.reset();
    const bool otherOptions = line.printTo || !line.keep || line.replay || line.code ||
                              line.dice || line.nameSheet || line.compare || line.roster ||
                              line.paper || line.layout || others.count ||
                              batchOptionGiven(others).has_value() || others.names;
    return otherOptions ? std::optional<std::string>(
                              "'--export' goes with no other option but '--output' and '--line'")
                        : std::nullopt;
}


// What --compare and --roster cannot go with; nothing when they can.
std::optional<std::string> partyConflict(const CommandLine& line) {
    const char* command = line.roster ? "--roster" : "--compare";
    const std::pair<bool, const char*> apart[] = {
        {line.compare && line.roster, "--compare"},
        {line.batch.count.has_value(), "--generate"},
        {line.replay.has_value(), "--replay"},
        {line.code.has_value(), "--code"},
        {line.printTo.has_value(), "--print-to"},
        {line.dice.has_value(), "--dice"},
        {!line.keep, "--no-keep"},
        {line.compare && line.batch.output.has_value(), "--output"},
    };
    for (const auto& [isGiven, name] : apart) {
        if (isGiven) {
            return std::string("'") + name + "' does not go with '" + command + "'";
        }
    }
    const std::size_t fewest = line.compare ? 2 : 1;
    if (line.operands.size() < fewest) {
        return line.compare ? std::string("'--compare' takes two SOURCEs or more")
                            : std::string("'--roster' takes one SOURCE or more");
    }
    if (line.roster && !line.batch.output) {
        return std::string("'--roster' writes a PDF file: name it with '--output FILE'");
    }
    return std::nullopt;
}

// What --name cannot go with: every other option.
std::optional<std::string> nameConflict(const CommandLine& line) {
    if (line.operands.size() != 1) {
        return line.operands.empty()
                   ? std::string("'--name' takes the sheet and the name: --name SHEET NAME "
                                 "(NAME '' takes the name away)")
                   : "unexpected argument " + quotedName(line.operands[1]);
    }
    const bool others = line.printTo || !line.keep || line.replay || line.code || line.dice ||
                        line.compare || line.roster || line.paper || line.layout ||
                        line.replayLine || line.batch.count ||
                        batchOptionGiven(line.batch).has_value();
    return others ? std::optional<std::string>("'--name' goes with no other option")
                  : std::nullopt;
}

// What the options cannot mean together; nothing when they can.
std::optional<std::string> conflict(const CommandLine& line) {
    if (line.nameSheet) {
        return nameConflict(line);
    }
    if (line.exportFormat) {
        return exportConflict(line);
    }
    const BatchLine& batch = line.batch;
    if (line.compare || line.roster) {
        if (auto refusal = partyConflict(line)) {
            return refusal;
        }
    } else if (line.paper || line.layout) {
        return std::string("'") + (line.paper ? "--paper" : "--layout") + "' goes with '--roster'";
    }
    if (line.roster) {
        BatchLine others = batch;
        others.output.reset();
        if (const auto option = batchOptionGiven(others)) {
            return "'" + *option + "' goes with '--generate'";
        }
    } else if (!batch.count) {
        if (const auto option = batchOptionGiven(batch)) {
            return "'" + *option + "' goes with '--generate'";
        }
    } else {
        const std::pair<bool, const char*> apart[] = {
            {line.replay.has_value(), "--replay"},
            {line.code.has_value(), "--code"},
            {line.printTo.has_value(), "--print-to"},
            {!line.keep, "--no-keep"},
        };
        for (const auto& [isGiven, name] : apart) {
            if (isGiven) {
                return std::string("'") + name + "' does not go with '--generate'";
            }
        }
        const bool summaryFormat = batch.format == std::string(statsJsonFormat) ||
                                   batch.format == std::string(statsSvgFormat);
        if (batch.stats && batch.format && !summaryFormat && batch.format != "text") {
            return "'--stats' writes 'text', 'json' or 'svg', not " + quotedName(*batch.format);
        }
        if (!batch.stats && summaryFormat) {
            return "'--format " + *batch.format +
                   "' goes with '--stats' (the characters are 'jsonl')";
        }
    }
    if (!line.operands.empty() && !takesOperands(line)) {
        return "unexpected argument " + quotedName(line.operands.front());
    }
    if (line.replayLine && !line.replay && !line.code && !line.compare && !line.roster) {
        return "'--line' goes with '--replay', '--code', '--compare' or '--roster'";
    }
    return std::nullopt;
}

std::optional<std::string> setExport(CommandLine& line, std::string value) {
    if (!exportFormatFromName(value)) {
        std::vector<std::string> names;
        for (const ExportFormat format : exportFormats) {
            names.emplace_back(exportFormatName(format));
        }
        return invalidArgument(value, "export", names);
    }
    line.exportFormat = std::move(value);
    return std::nullopt;
}

// A name from a short list, as --paper and --layout take it.
std::optional<std::string> choose(std::optional<std::string>& chosen, std::string value,
                                  std::string_view option, const std::vector<std::string>& names) {
    if (std::find(names.begin(), names.end(), value) == names.end()) {
        return invalidArgument(value, option, names);
    }
    chosen = std::move(value);
    return std::nullopt;
}

constexpr std::array<LongOption, 25> longOptions = {{
    {"help", false, showHelp},
    {"version", false, showVersion},
    {"print-to", true,
     [](CommandLine& line, std::string value) -> std::optional<std::string> {
         line.printTo = std::move(value);
         return std::nullopt;
     }},
    {"no-keep", false,
     [](CommandLine& line, std::string) -> std::optional<std::string> {
         line.keep = false;
         return std::nullopt;
     }},
    {"replay", true,
     [](CommandLine& line, std::string value) -> std::optional<std::string> {
         line.replay = std::move(value);
         return std::nullopt;
     }},
    {"dice", true, setDice},
    {"code", true,
     [](CommandLine& line, std::string value) -> std::optional<std::string> {
         line.code = std::move(value);
         return std::nullopt;
     }},
    {"line", true, setLine},
    {"generate", true, setGenerate},
    {"class", true, setClass},
    {"race", true, setRace},
    {"gender", true, setGender},
    {"spend", true, setSpend},
    {"format", true, setFormat},
    {"stats", false,
     [](CommandLine& line, std::string) -> std::optional<std::string> {
         line.batch.stats = true;
         return std::nullopt;
     }},
    {"seed", true, setSeed},
    {"jobs", true, setJobs},
    {"output", true,
     [](CommandLine& line, std::string value) -> std::optional<std::string> {
         line.batch.output = std::move(value);
         return std::nullopt;
     }},
    {"compare", false,
     [](CommandLine& line, std::string) -> std::optional<std::string> {
         line.compare = true;
         return std::nullopt;
     }},
    {"roster", false,
     [](CommandLine& line, std::string) -> std::optional<std::string> {
         line.roster = true;
         return std::nullopt;
     }},
    {"paper", true,
     [](CommandLine& line, std::string value) {
         return choose(line.paper, std::move(value), "paper", {"a4", "letter"});
     }},
    {"layout", true,
     [](CommandLine& line, std::string value) {
         return choose(line.layout, std::move(value), "layout", {"sheets", "cards", "table"});
     }},
    {"name", true,
     [](CommandLine& line, std::string value) -> std::optional<std::string> {
         line.nameSheet = std::move(value);
         return std::nullopt;
     }},
    {"names", false,
     [](CommandLine& line, std::string) -> std::optional<std::string> {
         line.batch.names = true;
         return std::nullopt;
     }},
    {"export", true, setExport},
}};

// The long option `name` stands for: an exact name, else the only one it
// abbreviates. Sets `error` when there is none or more than one.
const LongOption* findLongOption(std::string_view name, std::string& error) {
    const LongOption* found = nullptr;
    int matches = 0;
    for (const LongOption& candidate : longOptions) {
        if (candidate.name == name) {
            return &candidate;
        }
        if (candidate.name.starts_with(name)) {
            found = &candidate;
            ++matches;
        }
    }
    if (matches == 1) {
        return found;
    }
    error = matches == 0 ? "unrecognized option " + quotedName("--" + std::string(name))
                         : "option " + quotedName("--" + std::string(name)) + " is ambiguous";
    return nullptr;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t index = 0; index < arguments.size() && !line.exitNow; ++index) {
        const std::string_view argument = arguments[index];
        if (argument == "--") {
            line.operands.insert(line.operands.end(), arguments.begin() + index + 1,
                                 arguments.end());
            break;
        }
        if (!argument.starts_with("-") || argument == "-") {
            line.operands.emplace_back(argument);
            continue;
        }
        if (!argument.starts_with("--")) {
            // The only short option is -h, which ends the parsing, so a cluster
            // never gets past its first letter.
            if (argument[1] != 'h') {
                return usageError("invalid option -- " + quotedName(argument.substr(1, 1)));
            }
            showHelp(line, {});
            break;
        }
        const std::string_view body = argument.substr(2);
        const std::size_t equals = body.find('=');
        std::string error;
        const LongOption* option = findLongOption(body.substr(0, equals), error);
        if (option == nullptr) {
            return usageError(error);
        }
        const std::string name = "'--" + std::string(option->name) + "'";
        std::string value;
        if (equals != std::string_view::npos) {
            if (!option->takesArgument) {
                return usageError("option " + name + " doesn't allow an argument");
            }
            value = body.substr(equals + 1);
        } else if (option->takesArgument) {
            if (index + 1 == arguments.size()) {
                return usageError("option " + name + " requires an argument");
            }
            value = arguments[++index];
        }
        if (auto refusal = option->apply(line, std::move(value))) {
            return usageError(std::move(*refusal));
        }
    }
    if (!line.exitNow) {
        if (auto refusal = conflict(line)) {
            return usageError(std::move(*refusal));
        }
    }
    return line;
}

}  // namespace kalvix
