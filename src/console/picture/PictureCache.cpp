#include "console/picture/PictureCache.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/picture/ShortCopy.h"

namespace kalvix {

namespace {

// Each thread keeps pictures of its own (a batch makes characters on several
// threads). A build without threads (the web page's) keeps them in plain
// statics, which spares it the registration of destructors at a thread's
// end (0.3 kB of the page's compressed download).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define KALVIX_PER_THREAD static
#else
#define KALVIX_PER_THREAD thread_local
#endif

struct PictureEntry {
    std::string text;
    ParsedPicture parsed;
};

// The pictures parsed so far, found by their text. Pictures beyond the limit
// (none of the program's, which prints a score of them) are parsed on every
// use instead of growing the list without bound. Never inlined, so that the
// fast path below saves no registers for it.
[[gnu::noinline]] const ParsedPicture& findOrParse(std::string_view text,
                                                   const PictureEntry*& slot) {
    constexpr std::size_t maxKept = 64;
    KALVIX_PER_THREAD std::vector<std::unique_ptr<PictureEntry>> kept;
    KALVIX_PER_THREAD std::optional<ParsedPicture> notKept;
    for (const auto& entry : kept) {
        if (entry->text == text) {
            slot = entry.get();
            return entry->parsed;
        }
    }
    if (kept.size() == maxKept) {
        notKept.emplace(text);
        return *notKept;
    }
    kept.push_back(
        std::make_unique<PictureEntry>(PictureEntry{std::string(text), ParsedPicture(text)}));
    slot = kept.back().get();
    return kept.back()->parsed;
}

}  // namespace

// The fast path: the program's pictures are literals, so the place of the
// text finds its entry at once (a slot per place, one probe), and the text
// itself decides, so that a text changed in place is never taken for the
// picture it replaced. What it buys over the search of the list by text
// alone: a few per cent of the headless rate (docs/PERFORMANCE.md, "The
// three fast paths").
const ParsedPicture& parsedPicture(std::string_view text) {
    constexpr std::size_t slots = 256;
    KALVIX_PER_THREAD std::array<const PictureEntry*, slots> byPlace{};
    const PictureEntry*& slot = byPlace[std::hash<const char*>{}(text.data()) % slots];
    if (slot != nullptr && slot->text.size() == text.size() &&
        sameShort(slot->text.data(), text.data(), text.size())) {
        return slot->parsed;
    }
    return findOrParse(text, slot);
}

}  // namespace kalvix
