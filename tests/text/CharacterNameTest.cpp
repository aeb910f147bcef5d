#include <gtest/gtest.h>

#include <string>

#include "text/CharacterName.h"
#include "text/QuotedName.h"

namespace kalvix {
namespace {

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// The names a player may type anywhere (terminal, page, batch) and those
// refused, with the reason given. Markup and quotes are a name's own
// business: every format escapes them.
TEST(CharacterNameTest, ANameIsOneLineOfAtMost64CharactersWithoutControls) {
    const std::string control = "a name holds no control characters";
    const std::string line = "a name is one line";
    const struct {
        const char* what;
        std::string name;
        std::string problem;
    } cases[] = {
        {"plain", "Ilsa Varn", ""},
        {"none", "", ""},
        {"HTML", "<script>alert(1)</script>", ""},
        {"quotes", "\"Ilsa\" O'Varn & `sons`", ""},
        {"64 letters", std::string(64, 'x'), ""},
        {"64 accented", repeated("\xc3\xa9", 64), ""},
        {"65 letters", std::string(65, 'x'), "a name is at most 64 characters"},
        {"65 accented", repeated("\xc3\xa9", 65), "a name is at most 64 characters"},
        {"a newline", "Ilsa\nVarn", line},
        {"a carriage return", "Ilsa\rVarn", line},
        {"a line separator", "Ilsa\xe2\x80\xa8Varn", line},
        {"a tab", "Ilsa\tVarn", control},
        {"an escape sequence", "\x1b[2JIlsa", control},
        {"a NUL", std::string("Ilsa\0Varn", 9), control},
        {"DEL", "Ilsa\x7f", control},
        {"a C1 control", "Ilsa\xc2\x9b" "31m", control},
        {"right-to-left override", "Ilsa\xe2\x80\xaeraV", control},
        {"right-to-left mark", "Ilsa\xe2\x80\x8f", control},
        {"first strong isolate", "\xe2\x81\xa8Ilsa", control},
        {"Arabic letter mark", "\xd8\x9cIlsa", control},
        {"not UTF-8", "Ilsa\xc3", "a name is text in UTF-8, and this one is not"},
        {"an overlong slash", "\xc0\xaf", "a name is text in UTF-8, and this one is not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(characterNameProblem(c.name).value_or(""), c.problem);
        // Whatever a refused name holds is escaped where a message shows it.
        if (!c.problem.empty() && c.problem != "a name is at most 64 characters") {
            const std::string shown = quotedName(c.name);
            for (const char* raw : {"\n", "\r", "\x1b", "\x7f", "\xc2\x9b", "\xe2\x80\xae",
                                    "\xe2\x80\x8f", "\xe2\x81\xa8", "\xd8\x9c", "\xe2\x80\xa8"}) {
                EXPECT_EQ(shown.find(raw), std::string::npos) << shown;
            }
        }
    }
}

}  // namespace
}  // namespace kalvix
