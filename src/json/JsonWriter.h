#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/picture/ShortCopy.h"
#include "console/picture/ShownNumber.h"

namespace kalvix {

// The two layouts of a JSON document: a file's, with each member and element
// on a line of its own indented by two spaces per level, and one line
// without spaces, as JSON Lines holds one document to a line.
enum class JsonLayout { Indented, OneLine };

// Writes a JSON document onto the end of a text as it is told the parts, in
// exactly the bytes the common JSON library of C++ (nlohmann-json) writes for
// the same document with dump(2) or dump(): the same separators and
// indentation, "{}" and "[]" for empty ones, texts escaped the same way and
// numbers laid out alike (see JsonNumber.h). Texts must be UTF-8; nothing
// checks it. It knows nothing of the document's meaning: the caller opens
// and closes what it writes, and names each member of an object before its
// value.
//
// The parts are gathered in a buffer of its own and added to the text in
// runs of a few kilobytes, which makes writing a sheet about three times
// faster than adding each part to the text; the text is whole once the
// document is closed (or the writer is gone).
class JsonWriter {
  public:
    JsonWriter(std::string& out, JsonLayout layout)
        : out_(out), indented_(layout == JsonLayout::Indented) {}
    ~JsonWriter() { flush(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member; its value follows. Names are the
    // document's own words, written as they stand: one that needs an escape
    // (a quote, a backslash, a control character) is not for this call.
    // Here, so that a name the caller spells out is copied as the constant
    // it is: a sheet has some 80 of them, and this halves their cost.
    void key(std::string_view name) {
        place();
        if (name.size() > maxKey) {
            putLongKey(name);
            return;
        }
        char* at = room(maxKey + 4);
        *at++ = '"';
        at = copyShort(at, name);
        *at++ = '"';
        *at++ = ':';
        if (indented_) {
            *at++ = ' ';
        }
        used_ = static_cast<std::size_t>(at - buffer_.data());
        afterKey_ = true;
    }

    void string(std::string_view text);
    void integer(std::int64_t value);
    // A whole number past the signed range (a batch's 64-bit seed).
    void unsignedInteger(std::uint64_t value);
    void number(ShownNumber value);
    void number(double value);
    // The shortest decimal that reads back as `value`.
    void shortest(float value);
    // A value already written as JSON text, such as a time of day the caller
    // laid out itself; only the place around it is the writer's.
    void raw(std::string_view json) {
        place();
        put(json);
        ended();
    }

  private:
    // Before a value: the separator and the line of an element, nothing for
    // the value of a member.
    void place() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (depth_ == 0) {
            return;
        }
        if (filled_[depth_]) {
            put(',');
        }
        filled_[depth_] = true;
        if (indented_) {
            newLine(depth_);
        }
    }
    void newLine(int depth);
    // After a value: at the end of the document, the text is made whole.
    void ended() {
        if (depth_ == 0) {
            flush();
        }
    }

    // Room for `count` more bytes in the buffer (at most its size).
    char* room(std::size_t count) {
        if (used_ + count > buffer_.size()) {
            flush();
        }
        return buffer_.data() + used_;
    }
    void put(char c) { *room(1) = c, ++used_; }
    void put(std::string_view text) {
        if (text.size() > maxKey) {
            putLong(text);
            return;
        }
        std::memcpy(room(maxKey), text.data(), text.size());
        used_ += text.size();
    }
    void putLong(std::string_view text);
    void putEscaped(std::string_view text);
    void putLongKey(std::string_view name);
    static constexpr std::size_t maxKey = 64;
    // The longest text string() copies whole when it needs no escape: more
    // than a row of the screen.
    static constexpr std::size_t plainText = 128;
    // Out of line: every part may end the document, and the append kept
    // inline would make each of them save registers for it.
    void flush();

    // Deeper than any document of the program.
    static constexpr int maxDepth = 16;

    std::array<char, 8192> buffer_;
    std::size_t used_ = 0;
    std::string& out_;
    bool indented_;
    int depth_ = 0;
    bool afterKey_ = false;
    // Whether the object or list at each depth has an element yet.
    std::array<bool, maxDepth + 1> filled_{};
};

// `text` as a JSON string, quotes included.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace kalvix
