// libFuzzer target: arbitrary bytes as a replay file, read as the program
// reads one (readSheetFile) and, when they make a sheet, replayed and
// checked against its rows (checkReplay). The reader's own refusal,
// BadRecord, is the expected answer to a bad file; any other exception, a
// crash, a sanitizer report or a timeout is a finding. How to run it:
// docs/PERFORMANCE.md, "Fuzzing".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "app/ReplayCheck.h"
#include "sheetfile/SheetFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const kalvix::SheetFile file = kalvix::readSheetFile(text);
        kalvix::checkReplay(file);
    } catch (const kalvix::BadRecord&) {
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "replay reader: an exception other than its own: %s\n", error.what());
        std::abort();
    }
    return 0;
}
