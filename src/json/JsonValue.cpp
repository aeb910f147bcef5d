#include "json/JsonValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "json/JsonNumber.h"

namespace kalvix {

JsonValue::JsonValue() = default;
JsonValue::JsonValue(const JsonValue&) = default;
JsonValue::JsonValue(JsonValue&&) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue&) = default;
JsonValue& JsonValue::operator=(JsonValue&&) noexcept = default;
JsonValue::~JsonValue() = default;

JsonValue JsonValue::boolean(bool value) {
    JsonValue v;
    v.type = Type::Boolean;
    v.flag = value;
    return v;
}

JsonValue JsonValue::numberOf(double value, bool whole) {
    JsonValue v;
    v.type = Type::Number;
    v.number = value;
    v.whole = whole;
    return v;
}

JsonValue JsonValue::string(std::string value) {
    JsonValue v;
    v.type = Type::String;
    v.text = std::move(value);
    return v;
}

JsonValue JsonValue::array() {
    JsonValue v;
    v.type = Type::Array;
    return v;
}

JsonValue JsonValue::object() {
    JsonValue v;
    v.type = Type::Object;
    return v;
}

const JsonValue* JsonValue::find(std::string_view name) const {
    const auto found = std::find_if(members.begin(), members.end(),
                                    [name](const Member& member) { return member.first == name; });
    return found == members.end() ? nullptr : &found->second;
}

void JsonValue::erase(std::string_view name) {
    std::erase_if(members, [name](const Member& member) { return member.first == name; });
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    if (a.type != b.type) {
        return false;
    }
    switch (a.type) {
        case JsonValue::Type::Null:
            return true;
        case JsonValue::Type::Boolean:
            return a.flag == b.flag;
        case JsonValue::Type::Number:
            return a.number == b.number;
        case JsonValue::Type::String:
            return a.text == b.text;
        case JsonValue::Type::Array:
            return a.elements == b.elements;
        case JsonValue::Type::Object:
            return a.members.size() == b.members.size() &&
                   std::all_of(a.members.begin(), a.members.end(),
                               [&b](const JsonValue::Member& member) {
                                   const JsonValue* other = b.find(member.first);
                                   return other != nullptr && *other == member.second;
                               });
    }
    return false;
}

std::string jsonNumberText(const JsonValue& number) {
    std::string text;
    if (number.whole && std::fabs(number.number) < 0x1p63) {
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits,
                                          static_cast<std::int64_t>(number.number))
                                .ptr);
    } else {
        appendJsonDouble(text, number.number);
    }
    return text;
}

}  // namespace kalvix
