#include "export/ExportText.h"

namespace kalvix {

std::string characterKind(const FinishedCharacter& character, const RuleTables& rules) {
    return character.className + ", " + std::string(rules.raceName(character.sheet.raceIndex)) +
           " " + std::string(genderName(character.sheet.gender));
}

std::string shownCharacterName(const FinishedCharacter& character, const RuleTables& rules) {
    return character.name.empty() ? characterKind(character, rules) : character.name;
}

void appendHtmlText(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out.push_back(c);
        }
    }
}

std::string characteristicKey(std::string_view name) {
    std::string key;
    for (const char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            key.push_back(c);
        } else if (c >= 'A' && c <= 'Z') {
            key.push_back(static_cast<char>(c - 'A' + 'a'));
        }
    }
    return key;
}

std::string replayCommand(const FinishedCharacter& character) {
    return "kalvix --replay " + character.code;
}

}  // namespace kalvix
