#include "json/JsonValueWriter.h"

#include "json/JsonNumber.h"

namespace kalvix {

void JsonValueWriter::number(ShownNumber value) {
    add(JsonValue::numberOf(shownNumberDouble(value), value.decimals == 0));
}

void JsonValueWriter::shortest(float value) {
    add(JsonValue::numberOf(shortestDouble(value), false));
}

void JsonValueWriter::raw(std::string_view json) {
    if (json == "true" || json == "false") {
        add(JsonValue::boolean(json == "true"));
    } else if (json == "null") {
        add(JsonValue{});
    } else {
        string(json.substr(1, json.size() - 2));
    }
}

void JsonValueWriter::add(JsonValue value) {
    if (open_.empty()) {
        document_ = std::move(value);
        return;
    }
    JsonValue& container = open_.back().second;
    if (container.isObject()) {
        container.members.emplace_back(std::move(key_), std::move(value));
        key_.clear();
    } else {
        container.elements.push_back(std::move(value));
    }
}

void JsonValueWriter::close() {
    auto [name, value] = std::move(open_.back());
    open_.pop_back();
    key_ = std::move(name);
    add(std::move(value));
}

}  // namespace kalvix
