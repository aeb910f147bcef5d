#include "web/PageCharacters.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "files/LocalDateTime.h"
#include "keep/KeptSheetName.h"
#include "record/RecordCode.h"

namespace kalvix {

namespace {

// The character the page asked for, checked, until the next run takes it.
std::optional<RunRecord> waiting;
// The entries of Characters kept in this visit to the page, in order.
int entriesKept = 0;

// clang-format off
EM_JS(void, jsCharacterOffered, (const char* name, const int* when, const char* className,
                                 const char* race, const char* gender, const char* text,
                                 const char* json, const char* code, int keep, int entry,
                                 int replaces, int withoutP, int pointsAdded), {
    KalvixCharacters.offered({
        name: UTF8ToString(name), when: Array.from(HEAP32.subarray(when >> 2, (when >> 2) + 6)),
        className: UTF8ToString(className), race: UTF8ToString(race),
        gender: UTF8ToString(gender), text: UTF8ToString(text), json: UTF8ToString(json),
        code: UTF8ToString(code), keep: keep !== 0, entry: entry, replaces: replaces !== 0,
        withoutP: withoutP !== 0, pointsAdded: pointsAdded,
    });
});
// clang-format on

}  // namespace

void PageCharacters::newRun() {
    downloads_ = {};
    entry_ = 0;
}

void PageCharacters::offer(const PreparedSheet& prepared, const RunRecord& record, bool keep) {
    const LocalDateTime now = localDateTimeNow();
    const SheetDownload files = downloads_.prepared(prepared, record, now);
    terminal_.offerSheet(files.textName, files.text, files.jsonName, files.json);
    // Too long for a code: the page offers no link, the files stay.
    const std::string code = fitsInCode(record) ? recordCode(record) : std::string();
    // The kept-sheets rule: a first preparation, or one of a character not
    // kept yet, is a new entry; a later one rewrites the entry it made.
    const bool replaces = keep && !namesCharacterFiles(prepared, entry_ != 0);
    if (keep && !replaces) {
        entry_ = ++entriesKept;
    }
    const std::string name = files.textName.substr(0, files.textName.size() - 4);
    const RuleTables& rules = prepared.rules;
    const std::string className(prepared.className);
    const std::string race(rules.raceName(prepared.sheet.raceIndex));
    const std::string gender(genderName(prepared.sheet.gender));
    const int when[] = {now.year, now.month, now.day, now.hours, now.minutes, now.seconds};
    jsCharacterOffered(name.c_str(), when, className.c_str(), race.c_str(), gender.c_str(),
                       files.text.c_str(), files.json.c_str(), code.c_str(), keep ? 1 : 0,
                       keep ? entry_ : 0, replaces ? 1 : 0, prepared.keptWithoutP() ? 1 : 0,
                       prepared.sheet.bonusPointsAdded);
}

void PageCharacters::prepared(const PreparedSheet& prepared, const RunRecord& record) {
    offer(prepared, record, true);
}

void PageCharacters::replayed(const PreparedSheet& prepared, const RunRecord& record) {
    offer(prepared, record, false);
}

std::optional<RunRecord> PageCharacters::takeReplay() {
    return std::exchange(waiting, std::nullopt);
}

void PageCharacters::replayNext(RunRecord character) {
    waiting = std::move(character);
}

}  // namespace kalvix
