#include "core/saves/progress_reset.h"

#include "core/saves/safe_file.h"
#include "core/saves/saved_text.h"
#include "engine/log.h"

#include <stdexcept>

namespace quobble {

namespace {

/// Emptying the table is the one step that decides: until it is done nothing is gone, and once it is the note sees to
/// it that the files follow. The note goes only once everything is gone.
bool eraseAll(const SaveFiles& saves, ProgressDatabase& progress) {
    if (!progress.clear())
        return false;
    if (saves.eraseProgress())
        deleteFile(saves.resetNote());
    return true;
}

/// A file that is there and can't be read can't be relied on to go either.
void requireAllReadable(const SaveFiles& saves, const ProgressDatabase& progress) {
    saves.requireReadable();
    progress.requireReadable();
}

} // namespace

bool resetAllProgress(const SaveFiles& saves, ProgressDatabase& progress) {
    try {
        requireAllReadable(saves, progress);
    } catch (const UnreadableSave& problem) {
        reportProblem(problem.what());
        return false;
    }
    // Without the note, nothing may go.
    if (!replaceFile(saves.resetNote(), ""))
        return false;
    if (eraseAll(saves, progress))
        return true;
    // Else a later launch would finish a reset that the player was told had failed, and take what was played since.
    deleteFile(saves.resetNote());
    return false;
}

void finishInterruptedReset(const SaveFiles& saves, ProgressDatabase& progress) {
    if (!readSavedText(saves.resetNote()))
        return;
    requireAllReadable(saves, progress);
    if (!eraseAll(saves, progress))
        throw std::runtime_error("can't finish the reset of all progress that was cut short, as the table of results "
                                 "can't be emptied; nothing is changed, and the next launch tries again");
    reportProblem("the reset of all progress was cut short, and is finished now");
}

} // namespace quobble
