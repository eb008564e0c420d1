#include "core/saves/progress_reset.h"

#include "core/saves/safe_file.h"
#include "engine/log.h"

namespace quobble {

namespace fs = std::filesystem;

namespace {

fs::path noteIn(const SaveFiles& saves) {
    return saves.directory() / "reset-progress.pending";
}

/// The note goes only once everything is gone. If any of it stays, the next launch tries again.
void eraseAll(const SaveFiles& saves, ProgressDatabase& progress) {
    const bool filesGone = saves.eraseProgress();
    if (progress.clear() && filesGone)
        deleteFile(noteIn(saves));
}

} // namespace

void resetAllProgress(const SaveFiles& saves, ProgressDatabase& progress) {
    // Without the note, nothing may go.
    if (replaceFile(noteIn(saves), ""))
        eraseAll(saves, progress);
}

void finishInterruptedReset(const SaveFiles& saves, ProgressDatabase& progress) {
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(noteIn(saves), ignored)))
        return;
    reportProblem("the reset of all progress was cut short, and is finished now");
    eraseAll(saves, progress);
}

} // namespace quobble
