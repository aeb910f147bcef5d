#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/picture/ShortCopy.h"

namespace kalvix {
namespace {

// Every length through each of the copy's forms (bytes, one or two words of
// four and of eight, the library's) lands on exactly its own bytes.
TEST(ShortCopyTest, EveryLengthWritesItsBytesAndNoOthers) {
    const std::string source = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
    for (std::size_t size = 0; size <= 40; ++size) {
        std::array<char, 64> copied;
        copied.fill('.');
        const char* end = copyShort(copied.data() + 4, std::string_view(source).substr(0, size));
        EXPECT_EQ(end, copied.data() + 4 + size);
        EXPECT_EQ(std::string(copied.data(), copied.size()),
                  "...." + source.substr(0, size) + std::string(60 - size, '.'))
            << size;

        std::array<char, 64> filled;
        filled.fill('.');
        EXPECT_EQ(fillShort(filled.data() + 4, size, '#'), filled.data() + 4 + size);
        EXPECT_EQ(std::string(filled.data(), filled.size()),
                  "...." + std::string(size, '#') + std::string(60 - size, '.'))
            << size;
    }
}

// Equal texts of every length compare equal, and a difference in any one
// place (first, last or between, where the words overlap) is seen.
TEST(ShortCopyTest, SameShortSeesEveryDifference) {
    const std::string source = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
    for (std::size_t size = 0; size <= 40; ++size) {
        const std::string a = source.substr(0, size);
        EXPECT_TRUE(sameShort(a.data(), source.data(), size)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string b = a;
            b[at] = '.';
            EXPECT_FALSE(sameShort(a.data(), b.data(), size)) << size << " at " << at;
        }
    }
}

}  // namespace
}  // namespace kalvix
