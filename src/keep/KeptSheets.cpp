#include "keep/KeptSheets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/QuotedName.h"
#include "files/AtomicFile.h"

namespace kalvix {

namespace {

constexpr mode_t newFolderMode = 0700;

bool isFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// mkdir -p with the folders it makes private to the player.
std::optional<std::string> makeFolder(const std::string& folder) {
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (!part.empty() && ::mkdir(part.c_str(), newFolderMode) != 0 && errno != EEXIST) {
            return "cannot create the folder " + quotedName(part) + ": " + std::strerror(errno);
        }
        if (end == std::string::npos) {
            break;
        }
    }
    if (!isFolder(folder)) {
        return "cannot keep sheets in " + quotedName(folder) + ": not a folder";
    }
    return std::nullopt;
}

}  // namespace

KeptSheetFiles keptSheetFiles(const std::string& folder, const std::string& name) {
    const std::string base = folder + "/" + name;
    return {base + ".txt", base + ".json"};
}

namespace {

// The two texts of a character, written whole and waiting to be named.
struct StagedPair {
    StagedPair(const std::string& folder, std::string_view textContents,
               std::string_view jsonContents)
        : text(folder, textContents), json(folder, jsonContents) {}

    // Why either could not be written, if so.
    std::optional<std::string> failure() const {
        if (text.error() != 0) {
            return std::string("its text file cannot be written: ") + std::strerror(text.error());
        }
        if (json.error() != 0) {
            return std::string("its JSON file cannot be written: ") + std::strerror(json.error());
        }
        return std::nullopt;
    }

    StagedFile text;
    StagedFile json;
};

}  // namespace

NewKeptSheet keepNewSheet(const std::string& folder, const std::string& name, std::string_view text,
                          std::string_view json) {
    if (auto failure = makeFolder(folder)) {
        return {{}, std::move(failure)};
    }
    const auto notKept = [&folder](const std::string& why) {
        return NewKeptSheet{{},
                            "cannot keep the sheet in " + quotedName(folder) + ": " + why +
                                "; neither file was kept"};
    };
    StagedPair pair(folder, text, json);
    if (auto failure = pair.failure()) {
        return notKept(*failure);
    }
    std::string candidate = name;
    for (int n = 2;; candidate = name + "-" + std::to_string(n++)) {
        const KeptSheetFiles files = keptSheetFiles(folder, candidate);
        if (const int error = pair.text.claim(files.text); error != 0) {
            if (error == EEXIST) {
                continue;
            }
            return notKept("cannot name its text file " + quotedName(files.text) + ": " +
                           std::strerror(error));
        }
        // The text file is this character's: no other program takes the
        // name now, so a JSON file that has it was left over by another.
        if (const int error = pair.json.claim(files.json); error != 0) {
            // Both or neither: a text file that cannot be taken back goes.
            const bool takenBack = pair.text.unclaim(files.text) == 0;
            if (!takenBack) {
                ::unlink(files.text.c_str());
            }
            if (error == EEXIST && takenBack) {
                continue;
            }
            return notKept("cannot name its JSON file " + quotedName(files.json) + ": " +
                           std::strerror(error));
        }
        syncFolder(folder);
        return {candidate, std::nullopt};
    }
}

std::optional<std::string> rewriteKeptSheet(const std::string& folder, const std::string& name,
                                            std::string_view text, std::string_view json) {
    const KeptSheetFiles files = keptSheetFiles(folder, name);
    const std::string cannot = "cannot rewrite the sheet kept in " + quotedName(files.text) + ": ";
    if (auto failure = makeFolder(folder)) {
        return failure;
    }
    StagedPair pair(folder, text, json);
    if (auto failure = pair.failure()) {
        return cannot + *failure + "; both files stay as they were";
    }
    if (const int error = pair.text.moveTo(files.text); error != 0) {
        return cannot + "its text file cannot be put in place: " + std::strerror(error) +
               "; both files stay as they were";
    }
    if (const int error = pair.json.moveTo(files.json); error != 0) {
        return cannot + "its text file was rewritten, but its JSON file cannot be put in place (" +
               std::strerror(error) + ") and stays as it was";
    }
    syncFolder(folder);
    return std::nullopt;
}

}  // namespace kalvix
