#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "console/TextConsole.h"

namespace kalvix {

struct ParsedPicture;

// One value for a picture field: a whole number (16-bit integers of the
// rules), a single-precision number (taken at the exact value it holds), or a
// text for a string field. A double converts to none of these implicitly, so
// a caller must round a computed value to float before it is shown.
using FormatItem = std::variant<std::int32_t, float, std::string_view>;

// The picture formatter: "#" digit fields with an optional "." and decimals,
// a leading "+" for a signed field, "\  \" string fields, "_" to escape the
// next character; everything else is printed as it stands. Numbers are right
// aligned and rounded half away from zero; a number too wide for its field is
// printed after a "%" mark. An item of the wrong kind for its field (a text
// for a digit field, a number for a string field) leaves the field blank.
class UsingFormat {
  public:
    // The text that the picture and its items produce.
    static std::string render(std::string_view picture, std::span<const FormatItem> items);
    // Writes that text at the console's cursor in the current colours.
    static void print(TextConsole& console, std::string_view picture,
                      std::initializer_list<FormatItem> items, bool newLine = false);
    // The same with the picture parsed beforehand: a line drawn at every key
    // keeps its picture where it is written, e.g.
    //     static const ParsedPicture line("(###)");
    // and is spared looking it up by its text each time. What it buys: the
    // four pictures of the adjustment's lines and the score line so kept
    // save a batch's character a noticeable share of its work
    // (docs/PERFORMANCE.md, "What the other tricks buy").
    static void print(TextConsole& console, const ParsedPicture& picture,
                      std::initializer_list<FormatItem> items, bool newLine = false);
};

}  // namespace kalvix
