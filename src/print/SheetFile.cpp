#include "print/SheetFile.h"

#include <optional>
#include <utility>

#include "console/QuotedName.h"
#include "console/Screen.h"
#include "files/RegularFileRead.h"
#include "keys/KeyNames.h"
#include "print/SheetJson.h"

namespace kalvix {

namespace {

using json = nlohmann::json;

// A sheet nests three deep (the sheet, its characteristics, each of them);
// the rest is room for members a later revision of the format may add.
constexpr std::size_t deepestNesting = 8;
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
std::string shownValue(const json& value) {
    switch (value.type()) {
        case json::value_t::string:
            return shown(value.get_ref<const std::string&>());
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return value.dump();
    }
}

// Builds the sheet from the parser's events as they come. Everything but
// the record's two lists becomes a JSON value, up to mostValues of them; the
// keys and clock readings go into the record one by one, so that they take
// no more than the record itself. A bound passed or a name given twice stops
// the reading at once; a bad key or clock reading waits for the checks of the
// format and its version, which come first.
class SheetReader {
  public:
    // The parser's events; false ends the parse.
    bool null() { return value(nullptr); }
    bool boolean(bool flag) { return value(flag); }
    bool number_integer(json::number_integer_t number) { return value(number); }
    bool number_unsigned(json::number_unsigned_t number) { return value(number); }
    bool number_float(json::number_float_t number, const std::string&) { return value(number); }
    bool binary(json::binary_t&) { return value(nullptr); }
    bool string(std::string& text);
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool key(std::string& name);
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) {
        return stop("the file is not JSON");
    }

    // Why the reading stopped, if it did.
    const std::optional<std::string>& stopped() const { return stopped_; }
    // The sheet, once the parse has ended well; throws BadRecord.
    SheetFile sheet();

  private:
    enum class Place {
        Sheet,          // the document itself
        Record,         // its "record"
        Keys,           // the record's "keys"
        ClockReadings,  // the record's "clockReadings"
        Skipped,        // a list or object inside one of those two lists
        Other,
    };
    struct Frame {
        json* container;
        Place place;
    };

    Place here() const { return frames_.empty() ? Place::Other : frames_.back().place; }
    bool inList() const { return here() == Place::Keys || here() == Place::ClockReadings; }
    Place placeOf(bool object) const;
    bool value(json&& value);
    json* add(json&& value);
    bool open(json&& container);
    bool close() {
        frames_.pop_back();
        return true;
    }
    void badListEntry(const std::string& entry);
    bool stop(std::string why) {
        stopped_ = std::move(why);
        return false;
    }

    json document_;
    std::vector<Frame> frames_;
    // The name of the member whose value comes next.
    std::string name_;
    std::size_t values_ = 0;
    RunRecord record_;
    std::optional<std::string> badEntry_;
    std::optional<std::string> stopped_;
};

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
    return value(std::move(text));
}

bool SheetReader::value(json&& value) {
    if (inList()) {
        badListEntry(shownValue(value));
        return true;
    }
    return here() == Place::Skipped || add(std::move(value)) != nullptr;
}

json* SheetReader::add(json&& value) {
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
    json& parent = *frames_.back().container;
    if (parent.is_array()) {
        parent.push_back(std::move(value));
        return &parent.back();
    }
    return &(parent[name_] = std::move(value));
}

bool SheetReader::open(json&& container) {
    if (frames_.size() == deepestNesting) {
        return stop("the file nests lists and objects more than " + std::to_string(deepestNesting) +
                    " deep; a sheet nests them three deep");
    }
    const Place place = placeOf(container.is_object());
    if (place == Place::Skipped) {
        if (inList()) {
            badListEntry(shownValue(container));
        }
        frames_.push_back({nullptr, place});
        return true;
    }
    // The two lists stand in the document as empty lists.
    json* added = add(std::move(container));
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
    if (frames_.back().container->contains(name)) {
        return stop("the file names " + shown(name) + " twice in one object");
    }
    name_ = std::move(name);
    return true;
}

const json& member(const json& object, const char* name, const char* owner = "the file") {
    const auto found = object.find(name);
    if (found == object.end()) {
        throw BadRecord(std::string(owner) + " has no \"" + name + "\"");
    }
    return *found;
}

const json& recordMember(const json& record, const char* name, json::value_t type,
                         const char* typeName) {
    const json& found = member(record, name, "the record");
    if (found.type() != type) {
        throw BadRecord(std::string("the record's \"") + name + "\" is not " + typeName);
    }
    return found;
}

bool isSheet(const json& document) {
    if (!document.is_object()) {
        return false;
    }
    const auto format = document.find("format");
    return format != document.end() && *format == sheetFormatName;
}

SheetFile SheetReader::sheet() {
    if (!isSheet(document_)) {
        throw BadRecord("the file is not a kalvix sheet (its \"format\" is not \"" +
                        std::string(sheetFormatName) + "\")");
    }
    const json& version = member(document_, "formatVersion");
    if (!version.is_number_integer() || version < oldestSheetFormatVersion ||
        version > sheetFormatVersion) {
        throw BadRecord("the sheet's format version " + shownValue(version) +
                        " is not one this program knows (it reads versions " +
                        std::to_string(oldestSheetFormatVersion) + " to " +
                        std::to_string(sheetFormatVersion) + ")");
    }

    SheetFile file;
    const json& record = member(document_, "record");
    if (!record.is_object()) {
        throw BadRecord("the record is not an object");
    }
    const json& dice = recordMember(record, "dice", json::value_t::string, "a text");
    const std::optional<DiceMode> mode = diceModeFromName(dice.get_ref<const std::string&>());
    if (!mode) {
        throw BadRecord("the record's dice " + shownValue(dice) + " are not known");
    }
    const auto state = record.find("startState");
    if (state == record.end() || !state->is_number_unsigned() ||
        state->get<std::uint64_t>() >= Dice::modulus) {
        throw BadRecord("the record's \"startState\" is not a whole number below 16777216");
    }
    recordMember(record, "clockReadings", json::value_t::array, "a list");
    recordMember(record, "keys", json::value_t::array, "a list");
    if (badEntry_) {
        throw BadRecord(*badEntry_);
    }
    file.record = std::move(record_);
    file.record.dice = *mode;
    file.record.startState = state->get<std::uint32_t>();

    const json& screen = member(document_, "screen");
    if (!screen.is_array() || screen.size() != sheetRows) {
        throw BadRecord("the sheet's \"screen\" is not a list of 24 rows");
    }
    for (const json& row : screen) {
        if (!row.is_string()) {
            throw BadRecord("the sheet's \"screen\" holds a row that is not a text");
        }
        file.screen.push_back(row.get<std::string>());
    }
    document_.erase("record");
    file.document = std::move(document_);
    return file;
}

}  // namespace

SheetFile readSheetFile(std::string_view text) {
    if (text.size() > sheetFileLimit) {
        throw BadRecord("the file is " + std::to_string(text.size()) +
                        " bytes, over the limit of " + sizeText(sheetFileLimit));
    }
    SheetReader reader;
    const bool parsed = json::sax_parse(text, &reader);
    if (reader.stopped()) {
        throw BadRecord(*reader.stopped());
    }
    if (!parsed) {
        throw BadRecord("the file is not JSON");
    }
    return reader.sheet();
}

}  // namespace kalvix
