#pragma once

#include "core/saves/progress_database.h"
#include "core/saves/save_files.h"

// The reset of all progress, which happens whole or not at all, however the game is stopped.
namespace quobble {

/// Deletes every save file but the items, and every row of the table. A note beside the saves lasts until all of it
/// is done, so that a reset that is cut short is finished by the next launch. Says whether it was done; if not, nothing
/// was lost and the note is gone.
bool resetAllProgress(const SaveFiles& saves, ProgressDatabase& progress);
/// Finishes a reset that was cut short, if there was one. It must run before anything reads the progress. Throws when
/// the note or a save can't be read, or the table can't be emptied, and then changes nothing.
void finishInterruptedReset(const SaveFiles& saves, ProgressDatabase& progress);

} // namespace quobble
