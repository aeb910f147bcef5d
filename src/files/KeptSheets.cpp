#include "files/KeptSheets.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "console/QuotedName.h"
#include "files/AtomicFile.h"

namespace kalvix {

namespace {

constexpr mode_t newFolderMode = 0700;

bool isFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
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

std::string unusedSheetName(const std::string& folder, const std::string& name) {
    std::string candidate = name;
    for (int n = 2;; ++n) {
        const KeptSheetFiles files = keptSheetFiles(folder, candidate);
        if (!exists(files.text) && !exists(files.json)) {
            return candidate;
        }
        candidate = name + "-" + std::to_string(n);
    }
}

std::optional<std::string> keepSheetInFolder(const std::string& folder, const std::string& name,
                                             std::string_view text, std::string_view json) {
    if (auto failure = makeFolder(folder)) {
        return failure;
    }
    const KeptSheetFiles files = keptSheetFiles(folder, name);
    auto textFailure = replaceFileContents(files.text, text);
    auto jsonFailure = replaceFileContents(files.json, json);
    return textFailure ? textFailure : jsonFailure;
}

}  // namespace kalvix
