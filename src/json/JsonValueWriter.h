#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/picture/ShownNumber.h"
#include "json/JsonValue.h"

namespace kalvix {

// Takes the calls a JsonWriter takes and builds the JsonValue that reading
// the writer's text would give, without the text: for a document that is
// wanted only to compare. Its numbers are the doubles the writer's digits
// stand for (they read back as the same double), a whole number marked
// whole. raw() takes what the writer's callers hand it: true, false, null or
// a quoted text without escapes.
class JsonValueWriter {
  public:
    void beginObject() { open_.emplace_back(std::move(key_), JsonValue::object()); }
    void endObject() { close(); }
    void beginArray() { open_.emplace_back(std::move(key_), JsonValue::array()); }
    void endArray() { close(); }
    void key(std::string_view name) { key_.assign(name); }
    void string(std::string_view text) { add(JsonValue::string(std::string(text))); }
    void integer(std::int64_t value) {
        add(JsonValue::numberOf(static_cast<double>(value), true));
    }
    void unsignedInteger(std::uint64_t value) {
        add(JsonValue::numberOf(static_cast<double>(value), true));
    }
    void number(ShownNumber value);
    void number(double value) { add(JsonValue::numberOf(value, false)); }
    void shortest(float value);
    void raw(std::string_view json);

    // The document, once its outermost value is closed.
    JsonValue take() { return std::move(document_); }

  private:
    void add(JsonValue value);
    void close();

    std::vector<std::pair<std::string, JsonValue>> open_;
    std::string key_;
    JsonValue document_;
};

}  // namespace kalvix
