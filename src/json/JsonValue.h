#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvix {

// A JSON value as the reader of sheet files keeps it, whichever parser
// found it (the terminal program's JSON library, the browser's JSON.parse):
// what a sheet's values are compared by. A number is its value, and whether
// it was written as a whole number; two numbers are equal by value, two
// objects when they have the same members in any order.
struct JsonValue {
    enum class Type { Null, Boolean, Number, String, Array, Object };
    using Member = std::pair<std::string, JsonValue>;

    Type type = Type::Null;
    bool flag = false;
    double number = 0;
    bool whole = false;
    std::string text;
    std::vector<JsonValue> elements;
    std::vector<Member> members;

    // Made and copied out of line, where JsonValue is complete: a
    // std::pair holding JsonValue cannot be destroyed, copied or even
    // checked for it while the struct is still being declared (clang with
    // libstdc++ refuses the implicit members).
    JsonValue();
    JsonValue(const JsonValue&);
    JsonValue(JsonValue&&) noexcept;
    JsonValue& operator=(const JsonValue&);
    JsonValue& operator=(JsonValue&&) noexcept;
    ~JsonValue();

    static JsonValue boolean(bool value);
    static JsonValue numberOf(double value, bool whole);
    static JsonValue string(std::string value);
    static JsonValue array();
    static JsonValue object();

    bool isObject() const { return type == Type::Object; }
    bool isArray() const { return type == Type::Array; }
    bool isString() const { return type == Type::String; }
    bool isNumber() const { return type == Type::Number; }

    // An object's member by name, or nothing.
    const JsonValue* find(std::string_view name) const;
    void erase(std::string_view name);

    friend bool operator==(const JsonValue& a, const JsonValue& b);
};

// A number as JSON writes it: a whole number as its digits, any other as
// the JSON writer lays out a double.
std::string jsonNumberText(const JsonValue& number);

}  // namespace kalvix
