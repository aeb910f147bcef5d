/*
 * Builds a RunRecord from a parsed JSON object, checking each value before it is stored. Dice,
 * start state, clock readings and keys are read in that order, and the first bad one ends the work
 * with a BadRecord, so a caller gets a whole record or none. Members with other names are ignored.
 */
#include "record/RecordJson.h"

#include "keys/KeyNames.h"

namespace kalvix {

namespace {

using json = nlohmann::ordered_json;

// The reference points into the object passed in, so it must not outlive that object.
const json& member(const json& object, const char* name, json::value_t type, const char* typeName) {
    const auto found = object.find(name);
    if (found == object.end()) {
        throw BadRecord(std::string("the record has no \"") + name + "\"");
    }
    if (found->type() != type) {
        throw BadRecord(std::string("the record's \"") + name + "\" is not " + typeName);
    }
    return *found;
}

}  // namespace

RunRecord recordFromJson(const json& object) {
    if (!object.is_object()) {
        throw BadRecord("the record is not an object");
    }
    RunRecord record;

    const json& dice = member(object, "dice", json::value_t::string, "a text");
    const std::optional<DiceMode> mode = diceModeFromName(dice.get<std::string>());
    if (!mode) {
        // As JSON, like the other values quoted: control characters escaped.
        throw BadRecord("the record's dice " + dice.dump() + " are not known");
    }
    record.dice = *mode;

    const auto state = object.find("startState");
    // The limit is tested on 64 bits, before the narrowing below: 4294967296 is refused instead of
    // wrapping to 0. A negative number or 5.0 is not stored as unsigned and fails too.
    if (state == object.end() || !state->is_number_unsigned() ||
        state->get<std::uint64_t>() >= Dice::modulus) {
        throw BadRecord("the record's \"startState\" is not a whole number below 16777216");
    }
    record.startState = state->get<std::uint32_t>();

    for (const json& reading : member(object, "clockReadings", json::value_t::array, "a list")) {
        // An entry that is no string counts as unreadable, so get is not called on the wrong type.
        const auto time =
            reading.is_string() ? timeOfDayFromText(reading.get<std::string>()) : std::nullopt;
        if (!time) {
            throw BadRecord("the record's clock reading " + reading.dump() +
                            " is not a time of day HH:MM:SS.hh");
        }
        record.clockReadings.push_back(*time);
    }
    for (const json& name : member(object, "keys", json::value_t::array, "a list")) {
        const auto key = name.is_string() ? keyFromName(name.get<std::string>()) : std::nullopt;
        if (!key) {
            throw BadRecord("the record's key " + name.dump() + " is not a key");
        }
        record.keys.push_back(*key);
    }
    return record;
}

}  // namespace kalvix
