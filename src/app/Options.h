#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dice/DiceMode.h"

namespace kalvix {

// Exit status of a command line the program cannot use.
inline constexpr int usageErrorStatus = 2;

// What the command line asks for. When `exitNow` is set the program writes
// the two texts to standard output and standard error and ends with that
// status without touching the terminal; otherwise it plays.
struct CommandLine {
    std::optional<int> exitNow;
    std::string standardOutput;
    std::string standardError;
    // The file named by --print-to, "-" for standard output.
    std::optional<std::string> printTo;
    // False after --no-keep: prepared sheets are not kept in the kept-sheets folder.
    bool keep = true;
    // What --replay names: a sheet file, a share code or a link.
    std::optional<std::string> replay;
    // What --code names, in the same forms.
    std::optional<std::string> code;
    // Set by --dice.
    std::optional<DiceMode> dice;
};

// Reads the arguments after the program name, GNU style: long options may be
// abbreviated while unambiguous and take their argument as "--name=value" or
// as the next argument; "--" ends the options. The first of --help and
// --version wins where it stands; a later unknown option is not looked at.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace kalvix
