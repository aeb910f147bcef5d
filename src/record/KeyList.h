#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kalvix {

// The keys of a record, in order, each kept as its key number (two bytes,
// where a std::string takes 32): a record of two million keys, the most an
// 8 MiB sheet file holds, then takes 4 MB however often it is copied. A key
// text that is no key number (only a test's, or the empty text) is kept as
// it is, aside. Read as a list of key texts, as a std::vector<std::string>
// is read.
class KeyList {
  public:
    class const_iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string;

        const_iterator() = default;
        const_iterator(const KeyList* list, std::size_t at) : list_(list), at_(at) {}
        std::string operator*() const { return (*list_)[at_]; }
        std::string operator[](difference_type n) const { return (*list_)[at_ + n]; }
        const_iterator& operator++() { ++at_; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++at_; return was; }
        const_iterator& operator--() { --at_; return *this; }
        const_iterator operator--(int) { const_iterator was = *this; --at_; return was; }
        const_iterator& operator+=(difference_type n) { at_ += n; return *this; }
        const_iterator& operator-=(difference_type n) { at_ -= n; return *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.at_ == b.at_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.at_ <=> b.at_;
        }
        std::size_t index() const { return at_; }

      private:
        const KeyList* list_ = nullptr;
        std::size_t at_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string;
    using size_type = std::size_t;

    KeyList() = default;
    KeyList(std::initializer_list<std::string> keys);
    template <typename Iterator>
    KeyList(Iterator first, Iterator last) {
        insert(end(), first, last);
    }
    KeyList(const std::vector<std::string>& keys) : KeyList(keys.begin(), keys.end()) {}

    std::size_t size() const { return numbers_.size(); }
    bool empty() const { return numbers_.empty(); }
    void reserve(std::size_t count) { numbers_.reserve(count); }
    void clear();
    void push_back(const std::string& key);
    template <typename... Arguments>
    void emplace_back(Arguments&&... arguments) {
        push_back(std::string(std::forward<Arguments>(arguments)...));
    }
    void pop_back();
    void resize(std::size_t count);
    std::string operator[](std::size_t at) const;
    std::string front() const { return (*this)[0]; }
    std::string back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // Puts the keys of [first, last) before `at`.
    template <typename Iterator>
    const_iterator insert(const_iterator at, Iterator first, Iterator last) {
        KeyList tail;
        for (std::size_t i = at.index(); i < size(); ++i) {
            tail.push_back((*this)[i]);
        }
        resize(at.index());
        for (; first != last; ++first) {
            push_back(*first);
        }
        const std::size_t inserted = size();
        for (std::size_t i = 0; i < tail.size(); ++i) {
            push_back(tail[i]);
        }
        return {this, inserted};
    }
    const_iterator insert(const_iterator at, std::size_t count, const std::string& key) {
        const std::vector<std::string> copies(count, key);
        return insert(at, copies.begin(), copies.end()) - static_cast<std::ptrdiff_t>(count);
    }
    const_iterator insert(const_iterator at, std::initializer_list<std::string> keys) {
        return insert(at, keys.begin(), keys.end()) - static_cast<std::ptrdiff_t>(keys.size());
    }
    void assign(std::size_t count, const std::string& key) {
        clear();
        insert(end(), count, key);
    }
    const_iterator insert(const_iterator at, const std::string& key) {
        const std::string one[] = {key};
        return insert(at, std::begin(one), std::end(one)) - 1;
    }

    std::vector<std::string> texts() const { return {begin(), end()}; }

    friend bool operator==(const KeyList& a, const KeyList& b) {
        return a.numbers_ == b.numbers_ && a.odd_ == b.odd_;
    }
    friend bool operator==(const KeyList& a, const std::vector<std::string>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

  private:
    // Stands in numbers_ for a key kept aside in odd_.
    static constexpr std::uint16_t aside = 0xFFFF;
    std::vector<std::uint16_t> numbers_;
    std::map<std::size_t, std::string> odd_;
};

}  // namespace kalvix
