#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheetfile/FinishedCharacter.h"

namespace kalvix {

enum class Paper { A4, Letter };
enum class PartyLayout {
    // A page a character: the 24 rows, the name, room for the player, the
    // equipment and notes, and the share code.
    Sheets,
    // Six cards a page, each with the figures a game master looks up.
    Cards,
    // A line a character, the column heads on every page.
    Table,
};

std::optional<Paper> paperFromName(std::string_view name);
std::optional<PartyLayout> partyLayoutFromName(std::string_view name);

// The PDF document's bytes, or why it could not be made.
struct PartyDocument {
    std::string bytes;
    std::optional<std::string> failure;
};

// The party as one PDF document in the PDF's own Courier (which every
// reader has, so the file holds no font). Every text goes through
// courierText and the library's text calls, which write it as an escaped
// string: nothing a name holds becomes part of the document's syntax.
PartyDocument partyPdf(const std::vector<FinishedCharacter>& characters, Paper paper,
                       PartyLayout layout);

// A UTF-8 text in the encoding of the PDF's standard fonts (WinAnsi, the
// Windows code page 1252): what it cannot show becomes "?", control
// characters a space.
std::string courierText(std::string_view utf8);

}  // namespace kalvix
