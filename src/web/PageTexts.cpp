// The bound of every text the page hands the program (web/texts.js): a key,
// a value of a form, a link's fragment, a file's contents. No text the
// program reads is longer than a sheet file may be, so that bound is the
// page's too: a longer text is refused by the page before it is copied into
// the program's memory, in the words the terminal program has for a file
// past its limit.
#include <emscripten.h>

#include <string>

#include "files/RegularFileRead.h"
#include "sheetfile/SheetFile.h"

extern "C" EMSCRIPTEN_KEEPALIVE double kalvixTextLimit() {
    return static_cast<double>(kalvix::sheetFileLimit);
}

// The words for a text or file of `size` bytes past the bound.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kalvixOverLimit(double size) {
    static std::string words;
    words = kalvix::overLimitText(static_cast<std::uint64_t>(size), kalvix::sheetFileLimit);
    return words.c_str();
}
