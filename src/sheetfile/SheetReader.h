#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "json/JsonValue.h"
#include "sheetfile/SheetFile.h"

namespace kalvix {

// The deepest a sheet file may nest lists and objects: a sheet nests three
// deep (the sheet, its characteristics, each of them); the rest is room for
// members a later revision of the format may add. The page's parser hands
// over one level more, so that the reader refuses a deeper file in its own
// words.
constexpr std::size_t sheetNestingLimit = 8;

// Builds a sheet from the events of a JSON parser as they come, whichever
// parser it is (see readSheetFile): everything but the record's two lists
// becomes a JsonValue, up to a bound of values; the keys and clock readings
// go into the record one by one, so that they take no more than the record
// itself. A bound passed or a name given twice stops the reading at once; a
// bad key or clock reading waits for the checks of the format and its
// version, which come first.
class SheetReader {
  public:
    // The parser's events, in the order of the text; false ends the parse.
    bool null() { return value(JsonValue{}); }
    bool boolean(bool flag) { return value(JsonValue::boolean(flag)); }
    // `whole` for a number written without a fraction or exponent.
    bool number(double number, bool whole) { return value(JsonValue::numberOf(number, whole)); }
    bool string(std::string& text);
    bool startObject() { return open(JsonValue::object()); }
    bool startArray() { return open(JsonValue::array()); }
    bool key(std::string& name);
    bool endObject() { return close(); }
    bool endArray() { return close(); }
    // The text is not JSON.
    bool notJson() { return stop("the file is not JSON"); }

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
        JsonValue* container;
        Place place;
    };

    Place here() const { return frames_.empty() ? Place::Other : frames_.back().place; }
    bool inList() const { return here() == Place::Keys || here() == Place::ClockReadings; }
    Place placeOf(bool object) const;
    bool value(JsonValue&& value);
    JsonValue* add(JsonValue&& value);
    bool open(JsonValue&& container);
    bool close() {
        frames_.pop_back();
        return true;
    }
    void badListEntry(const std::string& entry);
    bool stop(std::string why) {
        stopped_ = std::move(why);
        return false;
    }

    JsonValue document_;
    std::vector<Frame> frames_;
    // The name of the member whose value comes next.
    std::string name_;
    std::size_t values_ = 0;
    RunRecord record_;
    std::optional<std::string> badEntry_;
    std::optional<std::string> stopped_;
};

// Throws BadRecord for a text past sheetFileLimit, before it is parsed.
void refuseOversizedSheet(std::size_t size);

}  // namespace kalvix
