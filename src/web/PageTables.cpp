#include "web/PageTables.h"

#include <string_view>

#include "console/Prompt.h"
#include "driver/TitleScreen.h"
#include "json/JsonWriter.h"
#include "keys/BrowserKeys.h"
#include "race/RaceStage.h"
#include "rules/RuleTables.h"

namespace kalvix {

namespace {

void writeList(JsonWriter& out, Prompt prompt, int row, int column, std::string keys) {
    out.key(promptName(prompt));
    out.beginObject();
    out.key("row");
    out.integer(row);
    out.key("column");
    out.integer(column);
    out.key("keys");
    out.string(keys);
    out.endObject();
}

// The keys of `count` lines that start at `first` and go on one a line.
std::string lineKeys(char first, int count) {
    std::string keys;
    for (int line = 0; line < count; ++line) {
        keys.push_back(static_cast<char>(first + line));
    }
    return keys;
}

}  // namespace

std::string pageTablesJson() {
    std::string text;
    {
        JsonWriter out(text, JsonLayout::OneLine);
        out.beginObject();
        out.key("batchMost");
        out.integer(mostInThePage);
        out.key("keyModifiers");
        out.beginObject();
        for (const auto& [name, bit] :
             {std::pair<std::string_view, int>{"ctrl", modifierBit::ctrl},
              {"alt", modifierBit::alt},
              {"meta", modifierBit::meta},
              {"shift", modifierBit::shift}}) {
            out.key(name);
            out.integer(bit);
        }
        out.endObject();
        out.key("prompts");
        out.beginArray();
        for (const Prompt prompt : allPrompts) {
            out.string(promptName(prompt));
        }
        out.endArray();
        out.key("newCharacter");
        out.string(promptName(Prompt::ClassMenu));
        out.key("lists");
        out.beginObject();
        // A class's line is its whole row; the menu takes its letter in
        // either case, the page strikes the small one.
        writeList(out, Prompt::ClassMenu, firstClassRow, 1, lineKeys('a', classCount));
        writeList(out, Prompt::RaceChoice, 1 + raceRowOffset, raceScreenRightColumn,
                  lineKeys('1', raceCount));
        out.endObject();
        out.endObject();
    }
    return text;
}

}  // namespace kalvix
