#include "export/FoundryActor.h"

#include <algorithm>

#include "export/CharacterValues.h"
#include "export/ExportText.h"

namespace kalvix {

namespace {

// Simple Worldbuilding's data types of an attribute.
constexpr std::string_view numberType = "Number";
constexpr std::string_view textType = "String";

void writeGroups(JsonWriter& json, const std::vector<CharacterValue>& values) {
    json.key("groups");
    json.beginObject();
    for (auto at = values.begin(); at != values.end();) {
        const auto end = std::find_if(
            at, values.end(), [&](const CharacterValue& value) { return value.group != at->group; });
        const bool numbers =
            std::all_of(at, end, [](const CharacterValue& value) { return value.number; });
        json.key(at->group);
        json.beginObject();
        json.key("key");
        json.string(at->group);
        json.key("label");
        json.string(at->groupLabel);
        json.key("dtype");
        json.string(numbers ? numberType : textType);
        json.endObject();
        at = end;
    }
    json.endObject();
}

void writeAttributes(JsonWriter& json, const std::vector<CharacterValue>& values) {
    json.key("attributes");
    json.beginObject();
    std::string_view group;
    for (const CharacterValue& value : values) {
        if (value.group != group) {
            if (!group.empty()) {
                json.endObject();
            }
            group = value.group;
            json.key(group);
            json.beginObject();
        }
        json.key(value.key);
        json.beginObject();
        json.key("value");
        if (value.number) {
            json.raw(value.value);
        } else {
            json.string(value.value);
        }
        json.key("label");
        json.string(value.label);
        json.key("dtype");
        json.string(value.number ? numberType : textType);
        json.key("group");
        json.string(value.group);
        json.endObject();
    }
    if (!group.empty()) {
        json.endObject();
    }
    json.endObject();
}

}  // namespace

std::string characterBiography(const FinishedCharacter& character, const RuleTables& rules) {
    std::string html = "<h2>";
    appendHtmlText(html, shownCharacterName(character, rules));
    html += "</h2>\n<pre>";
    for (std::size_t row = 0; row < character.screen.size(); ++row) {
        appendHtmlText(html, character.screen[row]);
        html += row + 1 < character.screen.size() ? "\n" : "";
    }
    html += "</pre>\n<p>Share code: <code>";
    appendHtmlText(html, character.code);
    html += "</code>. Check it with <code>";
    appendHtmlText(html, replayCommand(character));
    html += "</code>, or open it on the KALVIX page. KALVIX id: <code>";
    appendHtmlText(html, character.id);
    html += "</code>.</p>";
    return html;
}

void writeFoundryActor(JsonWriter& json, const FinishedCharacter& character,
                       const RuleTables& rules) {
    const std::vector<CharacterValue> values = characterValues(character, rules);
    const std::string name = shownCharacterName(character, rules);
    json.beginObject();
    json.key("_id");
    json.string(character.id);
    json.key("name");
    json.string(name);
    json.key("type");
    json.string("character");
    json.key("img");
    json.string("icons/svg/mystery-man.svg");
    json.key("system");
    json.beginObject();
    json.key("biography");
    json.string(characterBiography(character, rules));
    writeAttributes(json, values);
    writeGroups(json, values);
    json.endObject();
    json.key("prototypeToken");
    json.beginObject();
    json.key("name");
    json.string(name);
    json.key("actorLink");
    json.raw("true");
    json.endObject();
    json.key("items");
    json.beginArray();
    json.endArray();
    json.key("effects");
    json.beginArray();
    json.endArray();
    json.key("flags");
    json.beginObject();
    json.key("kalvix");
    json.beginObject();
    json.key("code");
    json.string(character.code);
    json.key("id");
    json.string(character.id);
    json.endObject();
    json.endObject();
    json.endObject();
}

}  // namespace kalvix
