#include "export/Roll20Character.h"

#include "export/CharacterValues.h"
#include "export/ExportText.h"
#include "export/FoundryActor.h"

namespace kalvix {

namespace {

// The extension puts the id of the character it imports into in place of
// every "oldId" the file holds, its attributes' ids included: the
// character's own id, marked as Roll20 marks its ids, so that the ids of
// attributes made from it are new for every character imported.
std::string oldIdOf(const FinishedCharacter& character) {
    return "-" + character.id;
}

}  // namespace

void writeRoll20Character(JsonWriter& json, const FinishedCharacter& character,
                          const RuleTables& rules) {
    const std::string oldId = oldIdOf(character);
    json.beginObject();
    json.key("schema_version");
    json.integer(2);
    json.key("oldId");
    json.string(oldId);
    json.key("name");
    json.string(shownCharacterName(character, rules));
    json.key("avatar");
    json.string("");
    json.key("bio");
    json.string(characterBiography(character, rules));
    std::string notes = "<p>Share code: <code>";
    appendHtmlText(notes, character.code);
    notes += "</code>. Check it with <code>";
    appendHtmlText(notes, replayCommand(character));
    notes += "</code>. KALVIX id: <code>";
    appendHtmlText(notes, character.id);
    notes += "</code>.</p>";
    json.key("gmnotes");
    json.string(notes);
    for (const char* empty : {"defaulttoken", "tags", "controlledby", "inplayerjournals"}) {
        json.key(empty);
        json.string("");
    }
    json.key("attribs");
    json.beginArray();
    int number = 0;
    for (const CharacterValue& value : characterValues(character, rules)) {
        json.beginObject();
        json.key("name");
        json.string(value.attributeName);
        json.key("current");
        if (value.number) {
            json.raw(value.value);
        } else {
            json.string(value.value);
        }
        json.key("max");
        json.string("");
        json.key("id");
        ++number;
        json.string(oldId + (number < 10 ? "-0" : "-") + std::to_string(number));
        json.endObject();
    }
    json.endArray();
    json.key("abilities");
    json.beginArray();
    json.endArray();
    json.endObject();
}

}  // namespace kalvix
