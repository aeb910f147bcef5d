#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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
class JsonWriter {
  public:
    JsonWriter(std::string& out, JsonLayout layout)
        : out_(out), indented_(layout == JsonLayout::Indented) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member; its value follows.
    void key(std::string_view name);

    void string(std::string_view text);
    void integer(std::int64_t value);
    void number(ShownNumber value);
    void number(double value);
    // The shortest decimal that reads back as `value`.
    void shortest(float value);
    // A value already written as JSON text, such as a time of day the caller
    // laid out itself; only the place around it is the writer's.
    void raw(std::string_view json);

  private:
    // Before a value: the separator and the line of an element, nothing for
    // the value of a member.
    void place();
    void newLine(int depth);

    // Deeper than any document of the program.
    static constexpr int maxDepth = 16;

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
