#include "web/BrowserTerminal.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "console/CodePage437.h"
#include "console/Prompt.h"
#include "keys/BrowserKeys.h"
#include "keys/KeyNumbers.h"
#include "web/PageTables.h"

namespace kalvix {

namespace {

// One word per cell for the page: the Unicode character in the low 24 bits,
// the PC attribute in the high 8.
std::array<std::uint32_t, Screen::rows * Screen::columns> cellWords;

// clang-format off
EM_JS(void, jsPresent, (const std::uint32_t* cells, int cursorRow, int cursorColumn), {
    KalvixTerminal.present(HEAPU32.subarray(cells >> 2, (cells >> 2) + 2000), cursorRow, cursorColumn);
});
EM_JS(void, jsPromptWaits, (const char* name, int length, const char* data, int dataLength), {
    KalvixTerminal.promptWaits(UTF8ToString(name, length),
                               dataLength > 0 ? JSON.parse(UTF8ToString(data, dataLength)) : null);
});
EM_ASYNC_JS(int, jsWaitKey, (), {
    return await KalvixTerminal.nextKey();
});
EM_JS(int, jsPollKey, (), {
    return KalvixTerminal.takeKey();
});
EM_JS(void, jsBeep, (), {
    KalvixTerminal.beep();
});
EM_ASYNC_JS(void, jsEnded, (int kept), {
    await KalvixTerminal.ended(kept !== 0);
});
EM_JS(void, jsOfferSheet, (const char* textName, const char* text, const char* jsonName,
                           const char* json), {
    KalvixTerminal.offerSheet(UTF8ToString(textName), UTF8ToString(text),
                              UTF8ToString(jsonName), UTF8ToString(json));
});
// clang-format on

}  // namespace

// Called by the page for each keydown: the key's number for the queue (see
// KeyNumbers.h), or noKeyNumber when the key is not the program's and the
// browser may act on it.
// `modifiers` holds the keys held with it, in the bits of modifierBit.
extern "C" EMSCRIPTEN_KEEPALIVE int kalvixKeyNumber(const char* key, int modifiers) {
    const std::optional<std::string> keyText = keyTextOfBrowserKey(browserKeyOf(key, modifiers));
    return keyText ? keyNumber(*keyText) : noKeyNumber;
}

// Called by the page once the program has started: its tables, made once
// (see PageTables.h).
extern "C" EMSCRIPTEN_KEEPALIVE const char* kalvixPageTables() {
    static const std::string tables = pageTablesJson();
    return tables.c_str();
}

void BrowserTerminal::promptData(std::string_view json) {
    data_.assign(json);
    dataFresh_ = true;
}

void BrowserTerminal::promptWaits(Prompt prompt) {
    if (dataFresh_) {
        dataPrompt_ = prompt;
        dataFresh_ = false;
    }
    const std::string_view name = promptName(prompt);
    const std::string_view data = dataPrompt_ == prompt ? std::string_view(data_) : std::string_view();
    jsPromptWaits(name.data(), static_cast<int>(name.size()), data.data(),
                  static_cast<int>(data.size()));
}

void BrowserTerminal::present(const Screen& screen) {
    std::size_t i = 0;
    for (const auto& row : screen.cells) {
        for (const Cell& cell : row) {
            cellWords[i++] = static_cast<std::uint32_t>(unicodeOfCp437(cell.ch)) |
                             (static_cast<std::uint32_t>(cell.attr.value) << 24);
        }
    }
    jsPresent(cellWords.data(), screen.cursorRow, screen.cursorColumn);
}

namespace {

// The page wants another run at once (a character it opens): the game ends
// here as on a lost terminal.
void endIfAnotherRun(int number) {
    if (number == BrowserTerminal::anotherRunNumber) {
        throw TerminalClosed("the page starts another run", 0);
    }
}

}  // namespace

std::string BrowserTerminal::waitKey() {
    if (!taken_.empty()) {
        return std::exchange(taken_, {});
    }
    const int number = jsWaitKey();
    endIfAnotherRun(number);
    return keyTextOfNumber(number);
}

std::string BrowserTerminal::pollKey() {
    if (!taken_.empty()) {
        return std::exchange(taken_, {});
    }
    const int number = jsPollKey();
    endIfAnotherRun(number);
    return number < 0 ? std::string{} : keyTextOfNumber(number);
}

bool BrowserTerminal::keyWaiting() {
    if (taken_.empty()) {
        taken_ = pollKey();
    }
    return !taken_.empty();
}

void BrowserTerminal::beep() {
    jsBeep();
}

void BrowserTerminal::ended(const Screen& screen, bool kept) {
    present(screen);
    jsEnded(kept ? 1 : 0);
}

void BrowserTerminal::offerSheet(const std::string& textName, const std::string& text,
                                 const std::string& jsonName, const std::string& json) {
    jsOfferSheet(textName.c_str(), text.c_str(), jsonName.c_str(), json.c_str());
}

}  // namespace kalvix
