#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver/CharacterSheet.h"
#include "driver/PreparedSheet.h"
#include "record/RunRecord.h"

namespace kalvix {

// A finished character as every format that writes characters down takes
// it (the tabletops' exports, the party on paper): plain values, made once
// from a prepared sheet, so that a format needs neither the screen nor the
// game. What reads characters from outside checks each one by replaying it
// before it makes one of these.
struct FinishedCharacter {
    // Rows 1 to 24 as the text sheet has them, without line ends.
    std::vector<std::string> screen;
    CharacterSheet sheet;
    // The class as the sheet shows it ("Medi-Tech" after that choice).
    std::string className;
    // Its share code (empty for a record too long for one, which no real
    // character has).
    std::string code;
    // 16 letters and digits made from the record (characterId), the same
    // wherever and whenever the character is read.
    std::string id;
    // The player's name for it; empty when it has none.
    std::string name;
    // The character's own record, from its title screen.
    RunRecord record;
    // Kept as the player left its closing prompts without P.
    bool keptWithoutP = false;
};

// `character` is the character's own record, as a replay or a batch hands
// it with the sheet; `name` has been checked (characterNameProblem).
FinishedCharacter finishedCharacter(const PreparedSheet& prepared, const RunRecord& character,
                                    std::string name = {});

// The character's id: 16 characters of [0-9A-Za-z] (the form a Foundry
// document's id takes), from two 64-bit hashes of the record as the sheet
// writes it. Two characters share one only by a chance of about 2^-95.
std::string characterId(const RunRecord& record);

}  // namespace kalvix
