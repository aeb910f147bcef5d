#include "record/KeyList.h"

#include "keys/KeyNumbers.h"

namespace kalvix {

KeyList::KeyList(std::initializer_list<std::string> keys) : KeyList(keys.begin(), keys.end()) {}

void KeyList::clear() {
    numbers_.clear();
    odd_.clear();
}

void KeyList::push_back(const std::string& key) {
    const int number = key.empty() ? -1 : keyNumber(key);
    if (number >= 0 && number < keyNumberCount && keyTextOfNumber(number) == key) {
        numbers_.push_back(static_cast<std::uint16_t>(number));
        return;
    }
    odd_[numbers_.size()] = key;
    numbers_.push_back(aside);
}

void KeyList::pop_back() {
    if (numbers_.back() == aside) {
        odd_.erase(numbers_.size() - 1);
    }
    numbers_.pop_back();
}

void KeyList::resize(std::size_t count) {
    while (size() > count) {
        pop_back();
    }
    while (size() < count) {
        push_back(std::string());
    }
}

std::string KeyList::operator[](std::size_t at) const {
    const std::uint16_t number = numbers_[at];
    if (number == aside) {
        return odd_.at(at);
    }
    return keyTextOfNumber(number);
}

}  // namespace kalvix
