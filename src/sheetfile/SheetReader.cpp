#include "sheetfile/SheetReader.h"

#include <utility>

#include "text/CharacterName.h"
#include "text/QuotedName.h"
#include "console/Screen.h"
#include "files/RegularFileRead.h"
#include "keys/KeyNames.h"
#include "sheetfile/SheetJson.h"

namespace kalvix {

namespace {

constexpr std::size_t deepestNesting = sheetNestingLimit;
// A sheet holds about a hundred values besides its record's keys and clock
// readings.
constexpr std::size_t mostValues = 4096;
// How much of a text from the file a message shows.
constexpr std::size_t shownLength = 64;
constexpr std::size_t sheetRows = Screen::rows - 1;

std::string shown(std::string_view text) {
    return quotedName(text, shownLength);
}

// A value from the file as a message shows it: a text quoted, a number as
// its digits, a list or an object by what it is.
std::string shownValue(const JsonValue& value) {
    switch (value.type) {
        case JsonValue::Type::String:
            return shown(value.text);
        case JsonValue::Type::Array:
            return "a list";
        case JsonValue::Type::Object:
            return "an object";
        case JsonValue::Type::Number:
            return jsonNumberText(value);
        case JsonValue::Type::Boolean:
            return value.flag ? "true" : "false";
        case JsonValue::Type::Null:
            break;
    }
    return "null";
}

const JsonValue& member(const JsonValue& object, const char* name, const char* owner = "the file") {
    const JsonValue* found = object.find(name);
    if (found == nullptr) {
        throw BadRecord(std::string(owner) + " has no \"" + name + "\"");
    }
    return *found;
}

const JsonValue& recordMember(const JsonValue& record, const char* name, JsonValue::Type type,
                              const char* typeName) {
    const JsonValue& found = member(record, name, "the record");
    if (found.type != type) {
        throw BadRecord(std::string("the record's \"") + name + "\" is not " + typeName);
    }
    return found;
}

bool isSheet(const JsonValue& document) {
    if (!document.isObject()) {
        return false;
    }
    const JsonValue* format = document.find("format");
    return format != nullptr && format->isString() && format->text == sheetFormatName;
}

// A whole number from `least` to `most`.
bool isWholeIn(const JsonValue& value, double least, double most) {
    return value.isNumber() && value.whole && value.number >= least && value.number <= most;
}

}  // namespace

SheetReader::Place SheetReader::placeOf(bool object) const {
    if (frames_.empty()) {
        return object ? Place::Sheet : Place::Other;
    }
    switch (here()) {
        case Place::Sheet:
            return object && name_ == "record" ? Place::Record : Place::Other;
        case Place::Record:
            if (!object && name_ == "keys") {
                return Place::Keys;
            }
            return !object && name_ == "clockReadings" ? Place::ClockReadings : Place::Other;
        case Place::Keys:
        case Place::ClockReadings:
        case Place::Skipped:
            return Place::Skipped;
        default:
            return Place::Other;
    }
}

void SheetReader::badListEntry(const std::string& entry) {
    if (badEntry_) {
        return;
    }
    badEntry_ = here() == Place::Keys
                    ? "the record's key " + entry + " is not a key"
                    : "the record's clock reading " + entry + " is not a time of day HH:MM:SS.hh";
}

bool SheetReader::string(std::string& text) {
    if (here() == Place::Keys) {
        if (auto key = keyFromName(text)) {
            record_.keys.push_back(std::move(*key));
        } else {
            badListEntry(shown(text));
        }
        return true;
    }
    if (here() == Place::ClockReadings) {
        if (const auto time = timeOfDayFromText(text)) {
            record_.clockReadings.push_back(*time);
        } else {
            badListEntry(shown(text));
        }
        return true;
    }
    return value(JsonValue::string(std::move(text)));
}

bool SheetReader::value(JsonValue&& value) {
    if (inList()) {
        badListEntry(shownValue(value));
        return true;
    }
    return here() == Place::Skipped || add(std::move(value)) != nullptr;
}

// The container of the innermost frame gets no other value while a value
// added to it is open, so the pointer to it holds until that one closes.
JsonValue* SheetReader::add(JsonValue&& value) {
    if (++values_ > mostValues) {
        stop("the file holds more than " + std::to_string(mostValues) +
             " values besides the record's keys and clock readings; a sheet holds about a "
             "hundred");
        return nullptr;
    }
    if (frames_.empty()) {
        document_ = std::move(value);
        return &document_;
    }
    JsonValue& parent = *frames_.back().container;
    if (parent.isArray()) {
        parent.elements.push_back(std::move(value));
        return &parent.elements.back();
    }
    parent.members.emplace_back(std::move(name_), std::move(value));
    return &parent.members.back().second;
}

bool SheetReader::open(JsonValue&& container) {
    if (frames_.size() == deepestNesting) {
        return stop("the file nests lists and objects more than " + std::to_string(deepestNesting) +
                    " deep; a sheet nests them three deep");
    }
    const Place place = placeOf(container.isObject());
    if (place == Place::Skipped) {
        if (inList()) {
            badListEntry(shownValue(container));
        }
        frames_.push_back({nullptr, place});
        return true;
    }
    // The two lists stand in the document as empty lists.
    JsonValue* added = add(std::move(container));
    if (added == nullptr) {
        return false;
    }
    frames_.push_back({added, place});
    return true;
}

bool SheetReader::key(std::string& name) {
    if (here() == Place::Skipped) {
        return true;
    }
    if (frames_.back().container->find(name) != nullptr) {
        return stop("the file names " + shown(name) + " twice in one object");
    }
    name_ = std::move(name);
    return true;
}

SheetFile SheetReader::sheet() {
    if (!isSheet(document_)) {
        throw BadRecord("the file is not a kalvix sheet (its \"format\" is not \"" +
                        std::string(sheetFormatName) + "\")");
    }
    const JsonValue& version = member(document_, "formatVersion");
    if (!isWholeIn(version, oldestSheetFormatVersion, sheetFormatVersion)) {
        throw BadRecord("the sheet's format version " + shownValue(version) +
                        " is not one this program knows (it reads versions " +
                        std::to_string(oldestSheetFormatVersion) + " to " +
                        std::to_string(sheetFormatVersion) + ")");
    }

    SheetFile file;
    const JsonValue& record = member(document_, "record");
    if (!record.isObject()) {
        throw BadRecord("the record is not an object");
    }
    const JsonValue& dice = recordMember(record, "dice", JsonValue::Type::String, "a text");
    const std::optional<DiceMode> mode = diceModeFromName(dice.text);
    if (!mode) {
        throw BadRecord("the record's dice " + shownValue(dice) + " are not known");
    }
    const JsonValue* state = record.find("startState");
    if (state == nullptr || !isWholeIn(*state, 0, Dice::modulus - 1)) {
        throw BadRecord("the record's \"startState\" is not a whole number below 16777216");
    }
    recordMember(record, "clockReadings", JsonValue::Type::Array, "a list");
    recordMember(record, "keys", JsonValue::Type::Array, "a list");
    if (badEntry_) {
        throw BadRecord(*badEntry_);
    }
    file.record = std::move(record_);
    file.record.dice = *mode;
    file.record.startState = static_cast<std::uint32_t>(state->number);

    const JsonValue& screen = member(document_, "screen");
    if (!screen.isArray() || screen.elements.size() != sheetRows) {
        throw BadRecord("the sheet's \"screen\" is not a list of 24 rows");
    }
    for (const JsonValue& row : screen.elements) {
        if (!row.isString()) {
            throw BadRecord("the sheet's \"screen\" holds a row that is not a text");
        }
        file.screen.push_back(row.text);
    }
    if (const JsonValue* name = document_.find("name")) {
        if (!name->isString()) {
            throw BadRecord("the sheet's \"name\" is not a text");
        }
        if (const auto problem = characterNameProblem(name->text)) {
            throw BadRecord("the sheet's \"name\" " + shown(name->text) + " cannot be used: " +
                            *problem);
        }
        file.name = name->text;
    }
    document_.erase("record");
    file.document = std::move(document_);
    return file;
}

void refuseOversizedSheet(std::size_t size) {
    if (size > sheetFileLimit) {
        throw BadRecord("the file is " + std::to_string(size) + " bytes, over the limit of " +
                        sizeText(sheetFileLimit));
    }
}

}  // namespace kalvix
