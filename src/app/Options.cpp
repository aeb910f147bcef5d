#include "app/Options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "text/QuotedName.h"
#include "driver/Copying.h"
#include "generator/BatchFormat.h"
#include "generator/FilterNames.h"

#ifndef KALVIX_VERSION
#error "KALVIX_VERSION must be defined by the build"
#endif

namespace kalvix {

namespace {

constexpr std::string_view programName = "kalvix";

constexpr std::string_view usageText =
    "Usage: kalvix [OPTION]...\n"
    "  or:  kalvix --generate N [BATCH OPTION]...\n"
    "  or:  kalvix --name SHEET NAME\n"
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
    "      --line N         with --replay or --code, SOURCE is a file of JSON Lines\n"
    "                       (as --generate writes them): the sheet on line N\n"
    "      --dice=MODE      'clock' (the default): reseed the dice from the time of\n"
    "                       day before each roll, as the rules do; 'independent':\n"
    "                       seed them once from the system's random source\n"
    "      --name SHEET NAME  give the kept sheet SHEET (its .json, or the .txt\n"
    "                       beside it) the name NAME, one line of at most 64\n"
    "                       characters, and exit; NAME '' takes the name away\n"
    "\n"
    "Many characters at once, without a terminal (manual page: FOR GAME MASTERS):\n"
    "      --generate N     make N characters (1 to 1000000000), each played by the\n"
    "                       program itself as a player would, and write them to\n"
    "                       standard output; what is not given is chosen at random\n"
    "      --class NAME     armsman, tech, meditech (a Tech who answers MediTech),\n"
    "                       scientist:research, scientist:medical,\n"
    "                       scientist:engineering (or research, medical,\n"
    "                       engineering), astronaut\n"
    "      --race NAME      human, humanoid, transhuman, pithecine, canine, feline,\n"
    "                       ursoid, avian, saurian: rolls that do not fit are\n"
    "                       rolled again, up to 100000 sets a character\n"
    "      --gender NAME    male, female\n"
    "      --spend POLICY   the bonus points: 'key' (the default; to the class's key\n"
    "                       characteristic with the lowest score, none past 19),\n"
    "                       'random' (to any that can still rise), 'none'\n"
    "      --format FORMAT  'jsonl' (the default; a JSON sheet a line, each one\n"
    "                       replays), 'csv' (a table with a header row), 'text'\n"
    "                       (the 24-row sheets, a form feed between them)\n"
    "      --stats          instead of the characters, how they came out: scores,\n"
    "                       races chosen and fitted, classes, planets (as JSON\n"
    "                       with --format json)\n"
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
    line.standardOutput = usageText;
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
        {batch.output.has_value(), "--output"},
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
    return line.nameSheet.has_value();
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
    const BatchLine& batch = line.batch;
    if (!batch.count) {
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
    if (line.replayLine && !line.replay && !line.code) {
        return "'--line' goes with '--replay' or '--code'";
    }
    return std::nullopt;
}

constexpr std::array<LongOption, 19> longOptions = {{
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
    {"name", true,
     [](CommandLine& line, std::string value) -> std::optional<std::string> {
         line.nameSheet = std::move(value);
         return std::nullopt;
     }},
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
