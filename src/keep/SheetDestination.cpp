#include "keep/SheetDestination.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "text/QuotedName.h"
#include "files/AtomicFile.h"
#include "keep/KeptSheets.h"
#include "files/ReplaceTarget.h"
#include "sheetfile/ScreenText.h"
#include "sheetfile/SheetJson.h"

namespace kalvix {

namespace {

namespace fs = std::filesystem;

std::string refusal(const std::string& destination, const std::string& why) {
    return "cannot print to " + quotedName(destination) + ": " + why;
}

}  // namespace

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
    if (::access(target.folder.c_str(), W_OK | X_OK) != 0) {
        return refusal(destination,
                       "the folder " + quotedName(folder) + ": " + std::strerror(errno));
    }
    return std::nullopt;
}

SheetDestination::SheetDestination(std::string destination, std::optional<KeptSheets> fallback)
    : destination_(std::move(destination)), fallback_(std::move(fallback)) {
    if (!toStandardOutput()) {
        removeStaleTemporaries(checkReplaceTarget(destination_).target.folder);
    }
}

bool printsJson(const std::string& destination) {
    constexpr std::string_view extension = ".json";
    if (destination.size() < extension.size()) {
        return false;
    }
    const std::string_view end =
        std::string_view(destination).substr(destination.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

bool SheetDestination::toStandardOutput() const {
    return !kept_ && destination_ == printToStandardOutput;
}

void SheetDestination::failed(std::string why) {
    failure_ = std::move(why);
    ++failures_;
}

void SheetDestination::sheetPrepared(const PreparedSheet& prepared, const RunRecord& record) {
    if (kept_) {
        if (auto failure = keep(*kept_, prepared, record)) {
            failed(std::move(*failure));
        }
        return;
    }
    if (toStandardOutput()) {
        waitingSheet_ = screenText(prepared.screen);
        return;
    }
    const SheetRows rows(prepared.screen);
    const std::string text =
        printsJson(destination_) ? sheetJsonText(prepared, rows, record) : rows.text();
    auto failure = replaceFileContents(destination_, text);
    if (!failure) {
        return;
    }
    if (fallback_) {
        if (auto notKept = keep(*fallback_, prepared, record)) {
            *failure += "; nor could it be kept instead (" + *notKept + ")";
        }
    }
    failed(std::move(*failure));
}

std::optional<std::string> SheetDestination::keep(const KeptSheets& kept, const PreparedSheet& prepared,
                                            const RunRecord& record) {
    if (!kept.folder) {
        return "cannot keep the sheet: neither XDG_DATA_HOME nor HOME names a folder";
    }
    const std::string& folder = *kept.folder;
    if (!keptFolderSwept_) {
        removeStaleTemporaries(folder);
        keptFolderSwept_ = true;
    }
    const SheetRows rows(prepared.screen);
    const std::string text = rows.text();
    const std::string json = sheetJsonText(prepared, rows, record);
    if (namesCharacterFiles(prepared, keptName_.has_value())) {
        // Until a pair is kept, this character has none to rewrite.
        keptName_.reset();
        NewKeptSheet keptSheet =
            keepNewSheet(folder, keptSheetName(kept.now(), prepared), text, json);
        if (keptSheet.failure) {
            return keptSheet.failure;
        }
        keptName_ = std::move(keptSheet.name);
    } else if (auto failure = rewriteKeptSheet(folder, *keptName_, text, json)) {
        return failure;
    }
    const std::string file = keptSheetFiles(folder, *keptName_).text;
    if (keptFiles_.empty() || keptFiles_.back() != file) {
        keptFiles_.push_back(file);
    }
    return std::nullopt;
}

int SheetDestination::finish(std::ostream& out, std::ostream& err, bool gameEndedNormally) {
    if (waitingSheet_) {
        out << *waitingSheet_;
        out.flush();
        if (!out) {
            failure_ = "cannot write the sheet to standard output";
            failures_ = 1;
        }
    } else if (toStandardOutput() && gameEndedNormally) {
        err << noSheetNote << "\n";
    }
    // Sheets kept in place of a print file come after the failure they mend.
    const auto listKept = [this, &err](const KeptSheets& kept, std::string_view note) {
        for (const std::string& file : keptFiles_) {
            err << "kalvix: sheet kept in " << escapedName(pathForPlayer(file, kept.environment))
                << note << keptSheetNamingHint << "\n";
        }
    };
    if (kept_) {
        listKept(*kept_, "");
    }
    if (failure_) {
        err << "kalvix: " << *failure_;
        if (failures_ > 1) {
            err << " (" << failures_ << " prepared sheets were not written)";
        }
        err << "\n";
    }
    if (fallback_) {
        listKept(*fallback_, " instead");
    }
    err.flush();
    return failure_ ? printFailedStatus : 0;
}

}  // namespace kalvix
