// What the page opens: a share code (of a link, or of a kept character) or
// a sheet file's text (a file the player opened or dropped, a kept
// character's), each checked as --replay checks it before it is taken as
// the next run. Each call returns the empty text when the character was
// taken, else the line that says why not, as --replay says it. The page's
// side is web/characters.js.
#include <emscripten.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/ReplayCheck.h"
#include "text/QuotedName.h"
#include "sheetfile/SheetFile.h"
#include "record/RecordCode.h"
#include "web/PageCharacters.h"

namespace kalvix {

namespace {

// What the last call answered; the page reads it at once.
std::string answer;

// Takes the character if the check found nothing wrong; `refusal` starts
// the line that says why not.
const char* take(const ReplayCheck& check, const std::string& refusal) {
    if (check.problem) {
        answer = refusal + ": " + *check.problem;
    } else {
        PageCharacters::replayNext(check.character);
        answer.clear();
    }
    return answer.c_str();
}

const char* refuse(const std::string& refusal, const char* why) {
    answer = refusal + ": " + why;
    return answer.c_str();
}

}  // namespace

}  // namespace kalvix

// A code, or a link (the page's own address with its fragment) by the rule
// of --replay: the code after its last '#'. Its record must end at a
// prepared sheet.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kalvixOpenCode(const char* text) {
    using namespace kalvix;
    const std::optional<std::string_view> linked = codeOfLink(text);
    const std::string_view code = linked ? *linked : std::string_view(text);
    const std::string refusal = "cannot replay " + shownCode(code);
    try {
        return take(checkReplay(recordFromCode(linked ? decodedLinkCode(code) : std::string(code))),
                    refusal);
    } catch (const BadRecord& bad) {
        return refuse(refusal, bad.what());
    }
}

// The sheet's record must replay to the rows and values the file holds.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kalvixOpenSheet(const char* name, const char* text,
                                                            int length) {
    using namespace kalvix;
    const std::string refusal = "cannot replay " + quotedName(name);
    try {
        return take(checkReplay(readSheetFile({text, static_cast<std::size_t>(length)})), refusal);
    } catch (const BadRecord& bad) {
        return refuse(refusal, bad.what());
    }
}

// The share code of a sheet's character, checked by replaying it as a sheet
// to open is: what the page prints beside each character of a batch. The
// empty text when the sheet does not replay or has no code.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kalvixSheetCode(const char* text, int length) {
    using namespace kalvix;
    try {
        const ReplayCheck check =
            checkReplay(readSheetFile({text, static_cast<std::size_t>(length)}));
        answer = check.problem ? std::string() : check.finished.code;
    } catch (const BadRecord&) {
        answer.clear();
    }
    return answer.c_str();
}
