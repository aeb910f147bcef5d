#include "sheetfile/SheetFile.h"

#include <nlohmann/json.hpp>

#include "sheetfile/SheetReader.h"

namespace kalvix {

namespace {

using json = nlohmann::json;

// The JSON library's parser handing its events to the sheet's reader.
struct LibraryEvents {
    SheetReader& reader;

    bool null() { return reader.null(); }
    bool boolean(bool flag) { return reader.boolean(flag); }
    bool number_integer(json::number_integer_t n) {
        return reader.number(static_cast<double>(n), true);
    }
    bool number_unsigned(json::number_unsigned_t n) {
        return reader.number(static_cast<double>(n), true);
    }
    bool number_float(json::number_float_t n, const std::string&) {
        return reader.number(n, false);
    }
    bool binary(json::binary_t&) { return reader.null(); }
    bool string(std::string& text) { return reader.string(text); }
    bool start_object(std::size_t) { return reader.startObject(); }
    bool start_array(std::size_t) { return reader.startArray(); }
    bool key(std::string& name) { return reader.key(name); }
    bool end_object() { return reader.endObject(); }
    bool end_array() { return reader.endArray(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) {
        return reader.notJson();
    }
};

}  // namespace

SheetFile readSheetFile(std::string_view text) {
    refuseOversizedSheet(text.size());
    SheetReader reader;
    LibraryEvents events{reader};
    const bool parsed = json::sax_parse(text, &events);
    if (reader.stopped()) {
        throw BadRecord(*reader.stopped());
    }
    if (!parsed) {
        throw BadRecord("the file is not JSON");
    }
    return reader.sheet();
}

}  // namespace kalvix
