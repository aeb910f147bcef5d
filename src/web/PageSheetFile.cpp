// Sheet files in the web page: parsed by the browser's own JSON.parse, whose
// result the page hands to the program as a list of parser events (see
// jsSheetEvents), which go to the one SheetReader that the terminal program
// uses too. Only the numbers differ from the terminal program's reading:
// JSON.parse keeps a number's value, so 2.0 is a whole number here, and of a
// name given twice in one object it keeps the last.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sheetfile/SheetFile.h"
#include "sheetfile/SheetReader.h"

namespace kalvix {

namespace {

// The events as bytes, one after the other: 'n', 't', 'f'; 'i' (a whole
// number) or 'd' and the number as 8 bytes of a double; 's' (a text) or 'k'
// (a member's name) and 4 bytes of its length, then its UTF-8; '{', '}',
// '[', ']'. Multi-byte numbers are little-endian, as WebAssembly's memory.
// Deeper than `deepest` (one past what the reader reads), the page sends
// nothing more.
// clang-format off
EM_JS(std::uint8_t*, jsSheetEvents, (const char* text, int length, int* size, int deepest), {
    let value;
    try {
        value = JSON.parse(UTF8ToString(text, length));
    } catch (e) {
        return 0;
    }
    const encoder = new TextEncoder();
    let bytes = new Uint8Array(4096);
    let used = 0;
    const room = (n) => {
        if (used + n > bytes.length) {
            const more = new Uint8Array(Math.max(bytes.length * 2, used + n));
            more.set(bytes.subarray(0, used));
            bytes = more;
        }
    };
    const tag = (c) => { room(1); bytes[used++] = c.charCodeAt(0); };
    const text8 = (c, s) => {
        const b = encoder.encode(s);
        tag(c);
        room(4 + b.length);
        new DataView(bytes.buffer).setUint32(used, b.length, true);
        bytes.set(b, used + 4);
        used += 4 + b.length;
    };
    const walk = (v, depth) => {
        if (depth > deepest) {
            return;
        }
        if (v === null) {
            tag('n');
        } else if (typeof v === 'boolean') {
            tag(v ? 't' : 'f');
        } else if (typeof v === 'number') {
            tag(Number.isInteger(v) ? 'i' : 'd');
            room(8);
            new DataView(bytes.buffer).setFloat64(used, v, true);
            used += 8;
        } else if (typeof v === 'string') {
            text8('s', v);
        } else if (Array.isArray(v)) {
            tag('[');
            for (const element of v) {
                walk(element, depth + 1);
            }
            tag(']');
        } else {
            tag('{');
            for (const name of Object.keys(v)) {
                text8('k', name);
                walk(v[name], depth + 1);
            }
            tag('}');
        }
    };
    walk(value, 0);
    const events = _malloc(used);
    HEAPU8.set(bytes.subarray(0, used), events);
    HEAP32[size >> 2] = used;
    return events;
});
// clang-format on

// Hands the events to the reader until it stops or they end.
class EventReplay {
  public:
    EventReplay(const std::uint8_t* bytes, std::size_t size) : at_(bytes), end_(bytes + size) {}

    void into(SheetReader& reader) {
        bool going = true;
        while (going && at_ < end_) {
            const char tag = static_cast<char>(*at_++);
            switch (tag) {
                case 'n':
                    going = reader.null();
                    break;
                case 't':
                case 'f':
                    going = reader.boolean(tag == 't');
                    break;
                case 'i':
                case 'd':
                    going = reader.number(number(), tag == 'i');
                    break;
                case 's': {
                    std::string s = text();
                    going = reader.string(s);
                    break;
                }
                case 'k': {
                    std::string name = text();
                    going = reader.key(name);
                    break;
                }
                case '{':
                    going = reader.startObject();
                    break;
                case '}':
                    going = reader.endObject();
                    break;
                case '[':
                    going = reader.startArray();
                    break;
                default:
                    going = reader.endArray();
                    break;
            }
        }
    }

  private:
    double number() {
        double value = 0;
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    std::string text() {
        std::uint32_t length = 0;
        std::memcpy(&length, at_, sizeof length);
        at_ += sizeof length;
        std::string s(reinterpret_cast<const char*>(at_), length);
        at_ += length;
        return s;
    }

    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

}  // namespace

SheetFile readSheetFile(std::string_view text) {
    refuseOversizedSheet(text.size());
    SheetReader reader;
    int size = 0;
    std::uint8_t* events = jsSheetEvents(text.data(), static_cast<int>(text.size()), &size,
                                         static_cast<int>(sheetNestingLimit) + 1);
    if (events == nullptr) {
        reader.notJson();
    } else {
        EventReplay(events, static_cast<std::size_t>(size)).into(reader);
        std::free(events);
    }
    if (reader.stopped()) {
        throw BadRecord(*reader.stopped());
    }
    return reader.sheet();
}

}  // namespace kalvix
