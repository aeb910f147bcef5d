/*
 * Prints prepared sheets to a file or to standard output. A file is replaced each time a sheet is
 * prepared, while text for standard output is held until finish(). Write failures are gathered
 * along the way, and finish() reports them and turns them into the exit status.
 */
#include "app/SheetPrint.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/AtomicFile.h"
#include "app/Options.h"
#include "app/QuotedName.h"
#include "app/ReplaceTarget.h"
#include "app/ScreenText.h"

namespace kalvix {

namespace {

namespace fs = std::filesystem;

std::string refusal(const std::string& destination, const std::string& why) {
    return "cannot print to " + quotedName(destination) + ": " + why;
}

}  // namespace

// Returns the reason the destination cannot be used, or nothing when no obstacle is found. It
// writes nothing itself.
std::optional<std::string> checkPrintDestination(const std::string& destination) {
    if (destination == printToStandardOutput) {
        return std::nullopt;
    }
    if (destination.empty()) {
        return refusal(destination, "no file name");
    }
    const ReplaceCheck check = checkReplaceTarget(destination);
    if (check.refusal) {
        return refusal(destination, *check.refusal);
    }
    const ReplaceTarget& target = check.target;
    // Renaming over a file does not need write permission on it, so a write-protected file has to
    // be refused explicitly.
    if (target.existing && ::access(target.file.c_str(), W_OK) != 0) {
        return refusal(destination, std::strerror(errno));
    }

    // The new sheet is written next to the file and renamed over it, so the
    // folder (of the link's target, for a symbolic link) must take new files.
    const std::string folder = target.folder.string();
    std::error_code error;
    const fs::file_status folderStatus = fs::status(target.folder, error);
    if (!fs::exists(folderStatus)) {
        return refusal(destination, "the folder " + quotedName(folder) + " does not exist");
    }
    if (!fs::is_directory(folderStatus)) {
        return refusal(destination, quotedName(folder) + " is not a directory");
    }
    // Creating an entry in a folder takes both write and search permission.
    if (::access(target.folder.c_str(), W_OK | X_OK) != 0) {
        return refusal(destination,
                       "the folder " + quotedName(folder) + ": " + std::strerror(errno));
    }
    return std::nullopt;
}

SheetPrint::SheetPrint(std::string destination) : destination_(std::move(destination)) {
    // Standard output has no folder in which temporaries could be left.
    if (!toStandardOutput()) {
        removeStaleTemporaries(checkReplaceTarget(destination_).target.folder);
    }
}

bool SheetPrint::toStandardOutput() const {
    return destination_ == printToStandardOutput;
}

void SheetPrint::sheetPrepared(const Screen& screen) {
    std::string text = screenText(screen);
    if (toStandardOutput()) {
        // Each sheet replaces the one held before, so only the last is printed.
        keptSheet_ = std::move(text);
        return;
    }
    if (auto failure = replaceFileContents(destination_, text)) {
        // The latest reason overwrites earlier ones, while the counter keeps the total. A later
        // success clears neither.
        failure_ = std::move(failure);
        ++failures_;
    }
}

int SheetPrint::finish(std::ostream& out, std::ostream& err) {
    if (keptSheet_) {
        out << *keptSheet_;
        // Flushing first brings buffered write errors to light before the stream is tested.
        out.flush();
        if (!out) {
            failure_ = "cannot write the sheet to standard output";
            failures_ = 1;
        }
    }
    if (!failure_) {
        return 0;
    }
    err << "kalvix: " << *failure_;
    // With three failures the message gives the last reason and adds the count 3; a single failure
    // gets no count.
    if (failures_ > 1) {
        err << " (" << failures_ << " prepared sheets were not written)";
    }
    err << "\n";
    return printFailedStatus;
}

}  // namespace kalvix
