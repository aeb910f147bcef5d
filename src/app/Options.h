#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dice/DiceMode.h"
#include "driver/CharacterSheet.h"
#include "generator/PlayerChoices.h"

namespace kalvix {

// Exit status of a command line the program cannot use.
inline constexpr int usageErrorStatus = 2;

// The format name of the statistics as JSON.
inline constexpr std::string_view statsJsonFormat = "json";
// The format name of the statistics as an SVG picture.
inline constexpr std::string_view statsSvgFormat = "svg";

// The largest count --generate takes, and the most --jobs.
inline constexpr std::int64_t mostCharacters = 1'000'000'000;
inline constexpr int mostJobs = 256;

// What the options of a batch ask for (see --generate); each is set only
// when given.
struct BatchLine {
    std::optional<std::int64_t> count;
    std::optional<int> classIndex;
    std::optional<bool> mediTech;
    std::optional<int> raceIndex;
    std::optional<Gender> gender;
    std::optional<SpendPolicy> spend;
    // "jsonl", "csv", "text", or "json" or "svg" with --stats.
    std::optional<std::string> format;
    bool stats = false;
    std::optional<std::uint64_t> seed;
    std::optional<int> jobs;
    std::optional<std::string> output;
    // --names: each character gets a name.
    bool names = false;
};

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
    // Set by --line: the sheet is that line (from 1) of a JSON Lines file.
    std::optional<std::int64_t> replayLine;
    // --generate and the options that go with it.
    BatchLine batch;
    // --compare and --roster take the operands as their SOURCEs; --roster
    // writes to batch.output, on `paper` ("a4", "letter") in `layout`
    // ("sheets", "cards", "table").
    bool compare = false;
    bool roster = false;
    std::optional<std::string> paper;
    std::optional<std::string> layout;
    // The sheet file --name names; the name is the one operand.
    std::optional<std::string> nameSheet;
    // The format --export writes; the SOURCEs are the operands, and
    // batch.output the file it writes to.
    std::optional<std::string> exportFormat;
    // The arguments that are no options nor their values, in order (all
    // those after "--" too): what an option given takes besides its value.
    std::vector<std::string> operands;
};

// The readers of a batch's values, each one as its option (--generate,
// --class, --race, --gender, --spend, --format, --seed) reads it, which the
// page's form uses too: nothing, or why the value is refused, for after
// "kalvix: ".
std::optional<std::string> setGenerate(CommandLine& line, std::string value);
std::optional<std::string> setClass(CommandLine& line, std::string value);
std::optional<std::string> setRace(CommandLine& line, std::string value);
std::optional<std::string> setGender(CommandLine& line, std::string value);
std::optional<std::string> setSpend(CommandLine& line, std::string value);
std::optional<std::string> setFormat(CommandLine& line, std::string value);
std::optional<std::string> setSeed(CommandLine& line, std::string value);

// Reads the arguments after the program name, GNU style: long options may be
// abbreviated while unambiguous and take their argument as "--name=value" or
// as the next argument; "--" ends the options. The first of --help and
// --version wins where it stands; a later unknown option is not looked at.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace kalvix
