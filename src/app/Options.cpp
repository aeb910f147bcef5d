#include "app/Options.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/QuotedName.h"
#include "driver/Copying.h"

#ifndef KALVIX_VERSION
#error "KALVIX_VERSION must be defined by the build"
#endif

namespace kalvix {

namespace {

constexpr std::string_view programName = "kalvix";

constexpr std::string_view usageText =
    "Usage: kalvix [OPTION]...\n"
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
    "      --dice=MODE      'clock' (the default): reseed the dice from the time of\n"
    "                       day before each roll, as the rules do; 'independent':\n"
    "                       seed them once from the system's random source\n"
    "\n"
    "Every sheet prepared with P is kept, as text and as JSON with the record that\n"
    "replays it, in $XDG_DATA_HOME/kalvix/sheets (~/.local/share/kalvix/sheets by\n"
    "default); the program names the files when it ends.\n"
    "\n"
    "The game draws on the controlling terminal, so standard output may be\n"
    "redirected. Exit status: 0 on a normal end, 1 without a usable terminal,\n"
    "when a sheet or output could not be written or a replay differs from its\n"
    "sheet, 2 for a bad command line, print file or replay file, 128+n when\n"
    "stopped by signal n.\n"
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
    return "invalid argument " + quotedName(value) +
           " for '--dice' (valid arguments: " + diceModeList() + ")";
}

constexpr std::array<LongOption, 7> longOptions = {{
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
            if (index + 1 < arguments.size()) {
                return usageError("unexpected argument " + quotedName(arguments[index + 1]));
            }
            break;
        }
        if (!argument.starts_with("-") || argument == "-") {
            return usageError("unexpected argument " + quotedName(argument));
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
    return line;
}

}  // namespace kalvix
