// libFuzzer target: arbitrary bytes as a share code, read as --replay CODE
// reads one (recordFromCode) and, when they hold a record, replayed and
// checked as the program checks a code (checkReplay). The first byte says
// what the rest is: the code's text (even), or the bytes of a record to be
// made into a code that passes its check (odd). The reader's own
// refusal, BadRecord, is the expected answer to a bad code. A record read
// from a code must come back the same through its own code, and a record
// that passes the check must have a code. Any other exception, a crash, a
// sanitizer report or a timeout is a finding. How to run it:
// docs/PERFORMANCE.md, "Fuzzing".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/ReplayCheck.h"
#include "record/CodeText.h"
#include "record/RecordCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // An even first byte: the rest is the code's text as it stands, for the
    // text's own reading (alphabet, groups, check). An odd one: the rest is
    // a record's bytes, made into a code that passes its check, which random
    // text all but never does.
    const std::string code =
        data[0] % 2 == 0 ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                         : kalvix::codeText({kalvix::recordCodeVersion,
                                             std::vector<std::uint8_t>(data + 1, data + size)});
    kalvix::RunRecord record;
    try {
        record = kalvix::recordFromCode(code);
    } catch (const kalvix::BadRecord&) {
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "share code: an exception other than its own: %s\n", error.what());
        std::abort();
    }
    try {
        if (!(kalvix::recordFromCode(kalvix::recordCode(record)) == record)) {
            std::fprintf(stderr, "share code: the record read from a code comes back another "
                                 "through its own code\n");
            std::abort();
        }
        const kalvix::ReplayCheck check = kalvix::checkReplay(record);
        if (!check.problem) {
            (void)kalvix::recordCode(check.character);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "share code: a record read from a code fails: %s\n", error.what());
        std::abort();
    }
    return 0;
}
