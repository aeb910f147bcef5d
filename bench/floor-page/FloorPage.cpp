// The floor for the web page's measurements: the least a program can do for
// what KALVIX does when its page opens. Built with the page's own options and
// scripts, it is the same page driven by another program: it shows a screen
// of about as much text as the title and class menu, ending in the same
// "F.)  Astronaut", names the class menu as the prompt that waits, and waits
// for keys as the game does there. What the page asks of the program while
// it opens and as keys come, it answers with nothing.
#include <emscripten.h>

#include <cstdint>

namespace {

constexpr int columns = 80;
constexpr int rows = 25;
// Light grey on black, as the game's text.
constexpr std::uint32_t plain = 7u << 24;

std::uint32_t cells[rows * columns];

// clang-format off
EM_JS(void, floorPresent, (const std::uint32_t* words), {
    KalvixTerminal.present(HEAPU32.subarray(words >> 2, (words >> 2) + 2000), 24, 1);
});
EM_JS(void, floorPromptWaits, (), {
    KalvixTerminal.promptWaits('class-menu');
});
EM_ASYNC_JS(int, floorWaitKey, (), {
    return await KalvixTerminal.nextKey();
});
// clang-format on

void put(int row, const char* text) {
    for (int c = 0; c < columns && text[c] != '\0'; ++c) {
        cells[(row - 1) * columns + c] = static_cast<unsigned char>(text[c]) | plain;
    }
}

}  // namespace

// The page's calls: a key is a printable character, a batch has no names.
extern "C" EMSCRIPTEN_KEEPALIVE int kalvixKeyNumber(const char* key, int) {
    return key[0] != '\0' && key[1] == '\0' ? static_cast<unsigned char>(key[0]) : -1;
}
extern "C" EMSCRIPTEN_KEEPALIVE const char* kalvixBatchNames(int) {
    return "";
}

int main() {
    for (std::uint32_t& cell : cells) {
        cell = ' ' | plain;
    }
    for (int row = 1; row <= 22; ++row) {
        put(row, "Line of text: about as much as a row of the title screen holds.");
    }
    put(23, "            F.)  Astronaut");
    for (;;) {
        floorPromptWaits();
        floorPresent(cells);
        floorWaitKey();
    }
}
