#pragma once

#include "core/results/progress_database.h"
#include "core/saves/save_files.h"

#include <filesystem>
#include <functional>
#include <vector>

// The reset of all progress, which happens whole or not at all, however the game is stopped, and never takes what is
// played after it.
namespace quobble {

class SaveWriter;

struct ResetOutcome {
    /// Whether the table was emptied. If not, nothing was removed.
    bool reset = false;
    /// What should have gone and is still there. Nothing tries to remove it again.
    std::vector<std::filesystem::path> left;
};

/// Deletes every save file but the items, every row of the table and the results that wait for it. A note beside the
/// saves lasts until all of it is done, so that a reset that is cut short is finished by the next launch. Results that
/// wait in a file that can't be deleted are marked void, and no launch takes them up.
///
/// The loop reads the saves that it hasn't yet, and posts the rest to the writer, after every write posted before it,
/// so that it never waits for the disk; `whenDone` hears the outcome on the loop, at a drain, once the game has
/// forgotten what it kept of the deleted saves; at once where a save can't be read. What the jobs posted before it
/// hand back is dropped, so no reply of theirs writes back a save that the reset deletes. Until the outcome comes,
/// nothing else may write a save or record a result, or it would write what the reset takes away: the screen that asks
/// keeps the player's hands off.
void resetAllProgress(const SaveFiles& saves, ProgressDatabase& progress, SaveWriter& writer,
                      std::function<void(const ResetOutcome&)> whenDone);
/// Finishes a reset that was cut short, if there was one, and returns what it couldn't remove. It must run before
/// anything reads the progress, the results that wait included: results that play left after the reset keep it from
/// being finished, and it tells them by their file as play left it, which taking them up may move aside or delete.
/// Those from before the reset go with it, and no launch takes them up. Throws when the note or a save can't be read,
/// or the table can't be emptied, and then changes nothing.
std::vector<std::filesystem::path> finishInterruptedReset(const SaveFiles& saves, ProgressDatabase& progress);

} // namespace quobble
