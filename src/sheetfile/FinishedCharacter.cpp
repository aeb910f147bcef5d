#include "sheetfile/FinishedCharacter.h"

#include <cstdint>

#include "record/RecordCode.h"
#include "sheetfile/ScreenText.h"
#include "sheetfile/SheetJson.h"

namespace kalvix {

namespace {

// FNV-1a, then the finaliser of SplitMix64, which spreads every bit of the
// hash over all of them before the id's characters take its low part.
std::uint64_t hashOf(std::string_view text, std::uint64_t basis) {
    std::uint64_t hash = basis;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ull;
    hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBull;
    return hash ^ (hash >> 31);
}

}  // namespace

std::string characterId(const RunRecord& record) {
    constexpr std::string_view digits =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string text;
    {
        JsonWriter json(text, JsonLayout::OneLine);
        writeRecordJson(json, record);
    }
    std::string id;
    // The FNV offset basis, and a second basis of its own for the other half.
    for (std::uint64_t hash :
         {hashOf(text, 0xCBF29CE484222325ull), hashOf(text, 0x6C62272E07BB0142ull)}) {
        for (int i = 0; i < 8; ++i) {
            id.push_back(digits[hash % digits.size()]);
            hash /= digits.size();
        }
    }
    return id;
}

FinishedCharacter finishedCharacter(const PreparedSheet& prepared, const RunRecord& character,
                                    std::string name) {
    FinishedCharacter finished;
    const SheetRows rows(prepared.screen);
    for (int row = 1; row <= SheetRows::count; ++row) {
        finished.screen.emplace_back(rows.row(row));
    }
    finished.sheet = prepared.sheet;
    finished.className = prepared.className;
    finished.code = fitsInCode(character) ? recordCode(character) : std::string();
    finished.id = characterId(character);
    finished.name = std::move(name);
    finished.record = character;
    finished.keptWithoutP = prepared.keptWithoutP();
    return finished;
}

}  // namespace kalvix
